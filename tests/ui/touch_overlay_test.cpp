#include "engine/ui/touch_overlay.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

constexpr ReferenceRect kLeftArrow{30, 520, 150, 170};  // bottom left
constexpr ReferenceRect kGas{1120, 460, 130, 230};      // bottom right
constexpr ReferenceRect kSwitch{590, 20, 100, 60};      // top centre

TEST(EdgePlacementTest, ZonesKeepToTheirEdgeOnEveryWindowShape) {
  struct Case {
    int w, h;
  };
  for (Case c : {Case{1280, 720}, Case{2560, 1440}, Case{2400, 1080}, Case{960, 720}, Case{480, 270}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EdgePlacement p(c.w, c.h);
    float s = p.scale();
    ScreenRect left = p.place(kLeftArrow), gas = p.place(kGas), sw = p.place(kSwitch);
    // The same distance from the nearest edges, in scaled reference pixels.
    EXPECT_NEAR(left.x0, 30 * s, 0.01f);
    EXPECT_NEAR(c.h - left.y1, 30 * s, 0.01f);
    EXPECT_NEAR(c.w - gas.x1, 30 * s, 0.01f);
    EXPECT_NEAR(c.h - gas.y1, 30 * s, 0.01f);
    EXPECT_NEAR(sw.centerX(), c.w / 2.0f, 0.01f);
    EXPECT_NEAR(sw.y0, 20 * s, 0.01f);
    // Shapes are kept: the wheel stays round.
    EXPECT_NEAR(gas.width() / gas.height(), 130.0f / 230.0f, 1e-4f);
  }
  EXPECT_FLOAT_EQ(EdgePlacement(1280, 720).scale(), 1);
  EXPECT_FLOAT_EQ(EdgePlacement(2560, 1440).scale(), 2);
}

TEST(OverlayTouchesTest, PressesOnZonesAreKeptAndMappedBackToReferencePixels) {
  EdgePlacement p(2400, 1080);
  OverlayTouches touches;
  std::vector<ReferenceRect> zones{kLeftArrow, kGas, kSwitch};
  ScreenRect gas = p.place(kGas), left = p.place(kLeftArrow);

  auto onGas = touches.down(7, gas.centerX(), gas.centerY(), zones, p);
  ASSERT_TRUE(onGas);
  EXPECT_EQ(onGas->slot, 0);
  EXPECT_NEAR(onGas->point.x, kGas.x + kGas.w / 2, 0.01f);
  EXPECT_NEAR(onGas->point.y, kGas.y + kGas.h / 2, 0.01f);

  auto onLeft = touches.down(OverlayTouches::kMouse, left.x0 + 1, left.y0 + 1, zones, p);
  ASSERT_TRUE(onLeft);
  EXPECT_EQ(onLeft->slot, 1);
  EXPECT_TRUE(kLeftArrow.contains(onLeft->point.x, onLeft->point.y));

  // A press between the zones belongs to the widgets.
  EXPECT_FALSE(touches.down(9, 1200, 500, zones, p));
  EXPECT_FALSE(touches.holds(9));

  // A finger that wanders keeps the edge it pressed: far left of the screen is far left of
  // the gas pedal, not the left edge of the reference screen.
  auto moved = touches.move(7, 0, gas.centerY(), p);
  ASSERT_TRUE(moved);
  EXPECT_NEAR(moved->point.x, 1280 - 2400 / p.scale(), 0.01f);
  EXPECT_FALSE(touches.move(9, 0, 0, p));

  // Lifting frees the slot, and the next finger takes the lowest free one.
  EXPECT_EQ(touches.up(7), 0);
  EXPECT_FALSE(touches.up(7));
  auto again = touches.down(11, gas.centerX(), gas.centerY(), zones, p);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->slot, 0);
  touches.clear();
  EXPECT_TRUE(touches.empty());
}

}  // namespace
}  // namespace vt::test
