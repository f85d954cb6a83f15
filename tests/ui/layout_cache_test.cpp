// The UI's caches of layout (what covers a point, the canvas draw order, the scroll limits) are
// kept from frame to frame and must follow every change a player would see: a page shown or
// hidden, a widget moved, resized by code or by a progress bar, a canvas re-sorted, a content
// that grew, a window resized.
#include <gtest/gtest.h>

#include "tests/ui/ui_fixture.h"

namespace vt::test {
namespace {

using LayoutCacheTest = UiTest;

TEST_F(LayoutCacheTest, WhatCoversAPointFollowsEveryChangeOfLayout) {
  // The point the driving controls ask about, bottom right.
  const float x = 1180, y = 620;
  EXPECT_FALSE(ui->covered(x, y));

  SceneObject& page = widget("Page", {0, 0, 0}, {1280, 720, 0});
  page.addComponent<Image>();
  EXPECT_TRUE(ui->covered(x, y));  // shown
  page.setActive(false);
  EXPECT_FALSE(ui->covered(x, y));  // hidden
  page.setActive(true);
  EXPECT_TRUE(ui->covered(x, y));

  // Moved off the point by its transform, then by code that edits its rectangle.
  page.transform().setLocalPosition({-2000, 0, 0});
  EXPECT_FALSE(ui->covered(x, y));
  page.transform().setLocalPosition({0, 0, 0});
  EXPECT_TRUE(ui->covered(x, y));
  page.getComponent<RectTransform>()->place({0.5f, 0.5f, 0}, {0, 0, 0}, {100, 100, 0});
  EXPECT_FALSE(ui->covered(x, y));

  // A panel whose parent moves carries it along.
  SceneObject& holder = widget("Holder", {0, 0, 0}, {200, 200, 0});
  SceneObject& panel = widget("Panel", {0, 0, 0}, {200, 200, 0}, &holder);
  panel.addComponent<Image>();
  EXPECT_FALSE(ui->covered(x, y));
  holder.transform().setLocalPosition({540, -260, 0});
  EXPECT_TRUE(ui->covered(x, y));

  // The component switched off, and a window that grew away from it.
  panel.getComponent<Image>()->setEnabled(false);
  EXPECT_FALSE(ui->covered(x, y));
  panel.getComponent<Image>()->setEnabled(true);
  EXPECT_TRUE(ui->covered(x, y));
  canvas->setEnabled(false);
  EXPECT_FALSE(ui->covered(x, y));
}

TEST_F(LayoutCacheTest, TheDrawOrderFollowsSortOrderAndCanvasesComingAndGoing) {
  SceneObject& second = engine->createObject("Second");
  Canvas& c2 = second.addComponent<Canvas>();
  EXPECT_EQ(ui->canvasesInDrawOrder(), (std::vector<Canvas*>{canvas, &c2}));
  canvas->sortOrder = 3;
  EXPECT_EQ(ui->canvasesInDrawOrder(), (std::vector<Canvas*>{&c2, canvas}));
  second.setActive(false);
  EXPECT_EQ(ui->canvasesInDrawOrder(), (std::vector<Canvas*>{canvas}));
  second.setActive(true);
  canvas->sortOrder = 0;
  // Nested under the first, the second is not a canvas of its own any more.
  second.setParent(canvasObject);
  EXPECT_EQ(ui->canvasesInDrawOrder(), (std::vector<Canvas*>{canvas}));
}

TEST_F(LayoutCacheTest, ScrollLimitsFollowAContentThatChangesSize) {
  SceneObject& view = widget("View", {0, 0, 0}, {600, 200, 0});
  SceneObject& content = widget("Content", {0, 0, 0}, {2000, 200, 0}, &view);
  view.addComponent<ScrollView>().content = &content;
  content.transform().setLocalPosition({700, 0, 0});  // its start at the view's start
  engine->runFrames(2);
  EXPECT_FLOAT_EQ(content.transform().localPosition().x, 700);
  // The content shrinks (a row of icons hidden by code): the offset is held within the new ends.
  content.getComponent<RectTransform>()->place({0.5f, 0.5f, 0}, {0, 0, 0}, {1000, 200, 0});
  engine->runFrames(1);
  EXPECT_FLOAT_EQ(content.transform().localPosition().x, 200);
  ui->setScreenSize(1920, 1080);  // and nothing moves that should not
  engine->runFrames(1);
  EXPECT_FLOAT_EQ(content.transform().localPosition().x, 200);
}

}  // namespace
}  // namespace vt::test
