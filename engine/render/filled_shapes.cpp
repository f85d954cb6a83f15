#include "engine/render/filled_shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace vt {

namespace {

constexpr float kHalfPi = kPi / 2;

void rect(ImDrawList& list, float x0, float y0, float x1, float y1, ImU32 color) {
  if (x1 > x0 && y1 > y0) list.AddRectFilled(ImVec2(x0, y0), ImVec2(x1, y1), color);
}

// A quarter disc around (cx, cy) from angle a0, a quarter turn on (y down, so clockwise on
// screen), filled to r - 0.5 and fading to nothing at r + 0.5.
void corner(ImDrawList& list, float cx, float cy, float r, float a0, ImU32 color, ImVec2 uv) {
  const int segments = std::clamp(static_cast<int>(std::ceil(r / 3)), 2, 16);
  const ImU32 clear = color & ~IM_COL32_A_MASK;
  const float inner = std::max(r - 0.5f, 0.0f), outer = r + 0.5f;
  const int points = segments + 1;
  // Vertices: the centre, then an inner and an outer one for each point of the arc.
  list.PrimReserve(segments * 3 + segments * 6, 1 + points * 2);
  const ImDrawIdx centre = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
  list.PrimWriteVtx(ImVec2(cx, cy), uv, color);
  for (int i = 0; i < points; ++i) {
    const float a = a0 + kHalfPi * i / segments, c = std::cos(a), s = std::sin(a);
    list.PrimWriteVtx(ImVec2(cx + c * inner, cy + s * inner), uv, color);
    list.PrimWriteVtx(ImVec2(cx + c * outer, cy + s * outer), uv, clear);
  }
  for (int i = 0; i < segments; ++i) {
    const ImDrawIdx in0 = static_cast<ImDrawIdx>(centre + 1 + i * 2), out0 = in0 + 1, in1 = in0 + 2, out1 = in0 + 3;
    list.PrimWriteIdx(centre);
    list.PrimWriteIdx(in0);
    list.PrimWriteIdx(in1);
    list.PrimWriteIdx(in0);
    list.PrimWriteIdx(out0);
    list.PrimWriteIdx(out1);
    list.PrimWriteIdx(in0);
    list.PrimWriteIdx(out1);
    list.PrimWriteIdx(in1);
  }
}

}  // namespace

void fillRoundedRect(ImDrawList& list, ImVec2 p0, ImVec2 p1, ImU32 color, float radius, ImDrawFlags corners) {
  if ((color & IM_COL32_A_MASK) == 0 || p1.x <= p0.x || p1.y <= p0.y) return;
  if ((corners & ImDrawFlags_RoundCornersMask_) == 0) corners = ImDrawFlags_RoundCornersAll;
  const bool tl = corners & ImDrawFlags_RoundCornersTopLeft, tr = corners & ImDrawFlags_RoundCornersTopRight;
  const bool bl = corners & ImDrawFlags_RoundCornersBottomLeft, br = corners & ImDrawFlags_RoundCornersBottomRight;
  // Two rounded corners on one edge share it; a lone one may take all of it (a button's lighter
  // top half keeps the corners of the whole face).
  const float w = p1.x - p0.x, h = p1.y - p0.y;
  const float r = std::min({radius, (tl && tr) || (bl && br) ? w / 2 : w, (tl && bl) || (tr && br) ? h / 2 : h});
  if (r < 1 || (corners & ImDrawFlags_RoundCornersNone)) {
    list.AddRectFilled(p0, p1, color);
    return;
  }
  // The middle column, full height; the side columns between the rounded corners (or up to a
  // square one).
  rect(list, p0.x + r, p0.y, p1.x - r, p1.y, color);
  rect(list, p0.x, p0.y + (tl ? r : 0), p0.x + r, p1.y - (bl ? r : 0), color);
  rect(list, p1.x - r, p0.y + (tr ? r : 0), p1.x, p1.y - (br ? r : 0), color);
  const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
  if (tl) corner(list, p0.x + r, p0.y + r, r, 2 * kHalfPi, color, uv);
  if (tr) corner(list, p1.x - r, p0.y + r, r, 3 * kHalfPi, color, uv);
  if (br) corner(list, p1.x - r, p1.y - r, r, 0, color, uv);
  if (bl) corner(list, p0.x + r, p1.y - r, r, kHalfPi, color, uv);
}

void fillCircle(ImDrawList& list, ImVec2 centre, float radius, ImU32 color) {
  if ((color & IM_COL32_A_MASK) == 0 || radius <= 0) return;
  const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
  for (int quarter = 0; quarter < 4; ++quarter) corner(list, centre.x, centre.y, radius, quarter * kHalfPi, color, uv);
}

}  // namespace vt
