#include <gtest/gtest.h>

#include "tests/ui/ui_fixture.h"

namespace vt::test {
namespace {

using LayoutTest = UiTest;

TEST_F(LayoutTest, ReferenceSizeMapsOneToOneWithYDown) {
  SceneObject& o = widget("Box", {100, 50, 0}, {200, 100, 0});
  ScreenRect r = rectOf(o);
  // Centre of the canvas is (640, 360); y up in the layout means smaller screen y.
  EXPECT_FLOAT_EQ(r.x0, 640 + 100 - 100);
  EXPECT_FLOAT_EQ(r.x1, 640 + 100 + 100);
  EXPECT_FLOAT_EQ(r.y0, 360 - 50 - 50);
  EXPECT_FLOAT_EQ(r.y1, 360 - 50 + 50);
}

TEST_F(LayoutTest, NestedAnchorsStretchAndPin) {
  SceneObject& page = engine->createObject("Page", canvasObject);
  page.addComponent<RectTransform>().stretch(20);
  SceneObject& corner = engine->createObject("TopRight", &page);
  auto& rt = corner.addComponent<RectTransform>();
  rt.place({1, 1, 0}, {-60, -30, 0}, {120, 60, 0});
  ScreenRect p = rectOf(page), c = rectOf(corner);
  EXPECT_FLOAT_EQ(p.x0, 20);
  EXPECT_FLOAT_EQ(p.y1, 700);
  EXPECT_FLOAT_EQ(c.x1, 1260);  // flush with the page's right edge
  EXPECT_FLOAT_EQ(c.y0, 20);    // and its top edge
}

// Whatever the window, widgets pinned to the corners and edges stay inside it and keep their
// proportions; this is what a resize must not break.
TEST_F(LayoutTest, PinnedWidgetsStayInsideAnyWindow) {
  struct Pin { Vec3 anchor, offset; };
  const Pin pins[] = {{{0, 0, 0}, {90, 50, 0}},   {{1, 0, 0}, {-90, 50, 0}}, {{0, 1, 0}, {90, -50, 0}},
                      {{1, 1, 0}, {-90, -50, 0}}, {{0.5f, 0.5f, 0}, {0, 0, 0}}, {{0.5f, 0, 0}, {0, 50, 0}}};
  std::vector<SceneObject*> boxes;
  for (const Pin& p : pins) {
    SceneObject& o = engine->createObject("Pin", canvasObject);
    o.addComponent<RectTransform>().place(p.anchor, p.offset, {160, 80, 0});
    boxes.push_back(&o);
  }
  const int sizes[][2] = {{1280, 720}, {1920, 1080}, {800, 600}, {2400, 1080}, {640, 360}, {1, 1}, {0, 0}};
  for (auto [w, h] : sizes) {
    ui->setScreenSize(w, h);
    for (SceneObject* o : boxes) {
      ScreenRect r = rectOf(*o);
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
      EXPECT_GE(r.x0, -0.01f);
      EXPECT_GE(r.y0, -0.01f);
      EXPECT_LE(r.x1, ui->screenWidth() + 0.01f);
      EXPECT_LE(r.y1, ui->screenHeight() + 0.01f);
      EXPECT_NEAR(r.width() / r.height(), 2.0f, 1e-3f);
    }
  }
}

TEST_F(LayoutTest, ScaleFollowsTheWindow) {
  ui->setScreenSize(1920, 1080);
  EXPECT_FLOAT_EQ(ui->scaleFactor(*canvas), 1.5f);
  canvas->matchWidthOrHeight = 1;
  ui->setScreenSize(2560, 720);
  EXPECT_FLOAT_EQ(ui->scaleFactor(*canvas), 1.0f);  // height kept: a wide window shows more
}

TEST_F(LayoutTest, ObjectOutsideACanvasHasNoRect) {
  SceneObject& loose = engine->createObject("Loose");
  loose.addComponent<RectTransform>();
  ScreenRect r;
  EXPECT_FALSE(ui->screenRect(loose, r));
}

TEST_F(LayoutTest, CanvasesDrawBySortOrderThenTreeOrder) {
  SceneObject& b = engine->createObject("B");
  Canvas& cb = b.addComponent<Canvas>();
  SceneObject& c = engine->createObject("C");
  Canvas& cc = c.addComponent<Canvas>();
  cc.sortOrder = -1;
  auto order = ui->canvasesInDrawOrder();
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], &cc);
  EXPECT_EQ(order[1], canvas);
  EXPECT_EQ(order[2], &cb);
}

}  // namespace
}  // namespace vt::test
