#include "engine/render/filled_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace vt::test {
namespace {

// Rasterises the list's opaque triangles at pixel centres, as a GPU would, and counts how many
// cover each: the solid pieces of one shape must meet without overlapping (a translucent face
// would show the seam twice as dark) and without gaps.
class FilledShapesTest : public ::testing::Test {
 protected:
  void SetUp() override { ImGui::CreateContext(); }
  void TearDown() override { ImGui::DestroyContext(); }

  static bool inside(const ImVec2& a, const ImVec2& b, const ImVec2& c, float x, float y) {
    auto edge = [](const ImVec2& p, const ImVec2& q, float px, float py) {
      return (q.x - p.x) * (py - p.y) - (q.y - p.y) * (px - p.x);
    };
    float e0 = edge(a, b, x, y), e1 = edge(b, c, x, y), e2 = edge(c, a, x, y);
    return (e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0);
  }
  // How many solid triangles cover the point; `any` counts the fading fringe too.
  static int coverage(const ImDrawList& list, float x, float y, bool any = false) {
    int n = 0;
    for (int i = 0; i + 2 < list.IdxBuffer.Size; i += 3) {
      const ImDrawVert &a = list.VtxBuffer[list.IdxBuffer[i]], &b = list.VtxBuffer[list.IdxBuffer[i + 1]],
                       &c = list.VtxBuffer[list.IdxBuffer[i + 2]];
      bool solid = (a.col & b.col & c.col & IM_COL32_A_MASK) == IM_COL32_A_MASK;
      if ((solid || any) && inside(a.pos, b.pos, c.pos, x, y)) ++n;
    }
    return n;
  }
};

TEST_F(FilledShapesTest, RoundedRectCoversItsShapeOnce) {
  struct Case {
    ImVec2 p0, p1;
    float radius;
    ImDrawFlags corners;
  } cases[] = {
      {{10, 10}, {140, 240}, 18, 0},                              // a pedal
      {{10.4f, 20.7f}, {99.6f, 61.2f}, 12, 0},                    // off the pixel grid
      {{0, 0}, {60, 30}, 16, ImDrawFlags_RoundCornersTop},       // a button's lighter top half
      {{0, 0}, {40, 40}, 100, 0},                                 // radius past half: a disc
      {{5, 5}, {80, 50}, 10, ImDrawFlags_RoundCornersBottomRight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rect " << c.p0.x << "," << c.p0.y << " " << c.p1.x << "," << c.p1.y);
    ImDrawList list(ImGui::GetDrawListSharedData());
    list._ResetForNewFrame();
    list.PushClipRectFullScreen();
    fillRoundedRect(list, c.p0, c.p1, IM_COL32(20, 30, 40, 255), c.radius, c.corners);
    ImDrawFlags corners = c.corners ? c.corners : ImDrawFlags_RoundCornersAll;
    bool tl = corners & ImDrawFlags_RoundCornersTopLeft, tr = corners & ImDrawFlags_RoundCornersTopRight;
    bool bl = corners & ImDrawFlags_RoundCornersBottomLeft, br = corners & ImDrawFlags_RoundCornersBottomRight;
    float w = c.p1.x - c.p0.x, h = c.p1.y - c.p0.y;
    float r = std::min({c.radius, (tl && tr) || (bl && br) ? w / 2 : w, (tl && bl) || (tr && br) ? h / 2 : h});
    // Pixel centres, nudged off the exact diagonals a GPU's fill rule would break ties on.
    for (float y = std::floor(c.p0.y) - 2 + 0.5013f; y < c.p1.y + 2; y += 1) {
      for (float x = std::floor(c.p0.x) - 2 + 0.5029f; x < c.p1.x + 2; x += 1) {
        int solid = coverage(list, x, y);
        ASSERT_LE(solid, 1) << "overlap at " << x << "," << y;
        bool outside = x < c.p0.x - 1 || x > c.p1.x + 1 || y < c.p0.y - 1 || y > c.p1.y + 1;
        // A rounded corner's square: how far the point lies from the arc's centre, if it is in one.
        float fromArc = -1;
        auto corner = [&](bool rounded, float cx, float cy, float sx, float sy) {
          if (rounded && (x - cx) * sx > 0 && (y - cy) * sy > 0) fromArc = std::hypot(x - cx, y - cy);
        };
        corner(tl, c.p0.x + r, c.p0.y + r, -1, -1);
        corner(tr, c.p1.x - r, c.p0.y + r, 1, -1);
        corner(bl, c.p0.x + r, c.p1.y - r, -1, 1);
        corner(br, c.p1.x - r, c.p1.y - r, 1, 1);
        if (outside || fromArc > r + 1) {
          ASSERT_EQ(coverage(list, x, y, true), 0) << "drawn outside at " << x << "," << y;
        }
        bool inRect = x > c.p0.x && x < c.p1.x && y > c.p0.y && y < c.p1.y;
        if (inRect && fromArc < r - 1.5f) {
          ASSERT_EQ(solid, 1) << "gap at " << x << "," << y;
        }
      }
    }
  }
}

TEST_F(FilledShapesTest, CircleCoversItsDiscOnce) {
  for (float radius : {4.0f, 9.0f, 30.5f, 110.0f}) {
    SCOPED_TRACE(testing::Message() << "radius " << radius);
    ImDrawList list(ImGui::GetDrawListSharedData());
    list._ResetForNewFrame();
    list.PushClipRectFullScreen();
    const ImVec2 centre(radius + 3.3f, radius + 2.6f);
    fillCircle(list, centre, radius, IM_COL32(200, 180, 40, 255));
    for (float y = 0.5013f; y < 2 * radius + 6; y += 1) {
      for (float x = 0.5029f; x < 2 * radius + 6; x += 1) {
        float d = std::hypot(x - centre.x, y - centre.y);
        int solid = coverage(list, x, y);
        ASSERT_LE(solid, 1) << "overlap at " << x << "," << y;
        if (d < radius - 1.5f) {
          ASSERT_EQ(solid, 1) << "gap at " << x << "," << y;
        }
        if (d > radius + 1) {
          ASSERT_EQ(coverage(list, x, y, true), 0) << "drawn outside at " << x << "," << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace vt::test
