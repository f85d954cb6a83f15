/*
 * Translates overlay shapes and labels into ImGui draw list commands, converting each colour on
 * the way. Nothing reaches the screen here: the commands queue up in call order, so a later shape
 * covers an earlier one when the list is rendered.
 */
#include "engine/render/overlay_draw_list.h"

#include "engine/render/filled_shapes.h"
#include "engine/render/text_renderer.h"

namespace vt {

namespace {
// Channels are clamped to 0..1 and rounded to a byte, so 0.5 becomes 128 and 1.5 becomes 255.
ImU32 rgba(Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }
}  // namespace

void OverlayDrawList::fillRect(const ScreenRect& r, Color c, float cornerRadius) {
  if (cornerRadius > 0) vt::fillRoundedRect(list_, {r.x0, r.y0}, {r.x1, r.y1}, rgba(c), cornerRadius);
  else list_.AddRectFilled({r.x0, r.y0}, {r.x1, r.y1}, rgba(c));
}

// ImGui takes the corner colours clockwise from the top left, so passing each colour twice gives a
// purely vertical blend.
void OverlayDrawList::fillRectGradient(const ScreenRect& r, Color top, Color bottom) {
  list_.AddRectFilledMultiColor({r.x0, r.y0}, {r.x1, r.y1}, rgba(top), rgba(top), rgba(bottom), rgba(bottom));
}

void OverlayDrawList::strokeRect(const ScreenRect& r, Color c, float thickness, float cornerRadius) {
  list_.AddRect({r.x0, r.y0}, {r.x1, r.y1}, rgba(c), cornerRadius, 0, thickness);
}

void OverlayDrawList::fillTriangle(float x0, float y0, float x1, float y1, float x2, float y2, Color c) {
  list_.AddTriangleFilled({x0, y0}, {x1, y1}, {x2, y2}, rgba(c));
}

void OverlayDrawList::fillCircle(float cx, float cy, float radius, Color c) {
  // The vt:: is needed: inside this class the plain name finds the member, which hides the free
  // function.
  vt::fillCircle(list_, {cx, cy}, radius, rgba(c));
}

void OverlayDrawList::strokeCircle(float cx, float cy, float radius, Color c, float thickness) {
  // With 48 segments each side spans 7.5 degrees; at radius 100 it strays about 0.2 pixels from
  // the true circle.
  list_.AddCircle({cx, cy}, radius, rgba(c), 48, thickness);
}

void OverlayDrawList::line(float x0, float y0, float x1, float y1, Color c, float thickness) {
  list_.AddLine({x0, y0}, {x1, y1}, rgba(c), thickness);
}

void OverlayDrawList::text(std::string_view utf8, const ScreenRect& box, int pixelSize, Color c, TextAlign align,
                           bool wrap) {
  text_.draw(list_, utf8, box.x0, box.y0, box.x1, box.y1, pixelSize, c, align, wrap);
}

}  // namespace vt
