// Focus, scroll views and pop-ins, on plain widgets: the focus keeps to what a press could reach,
// a scroll view keeps its content within its ends and cuts what lies outside, and a widget
// popping in is drawn small while presses meet it whole.
#include "ui_fixture.h"

#include "engine/scene/tween.h"

namespace vt::test {
namespace {

class NavigationTest : public UiTest {
 protected:
  void tap(const char* key) {
    engine->input().queueKey(key, true);
    engine->runFrames(1);
    engine->input().queueKey(key, false);
    engine->runFrames(1);
  }
  int presses = 0;
};

TEST_F(NavigationTest, ArrowsMoveToTheNearestButtonThatDirectionAndStartOnTheMainAction) {
  SceneObject& left = button("Left", {-300, 0, 0}, {200, 88, 0}, &presses).gameObject();
  SceneObject& main = button("Main", {0, 0, 0}, {400, 120, 0}, &presses).gameObject();
  SceneObject& right = button("Right", {300, 0, 0}, {200, 88, 0}, &presses).gameObject();
  SceneObject& below = button("Below", {0, -200, 0}, {200, 88, 0}, &presses).gameObject();
  engine->runFrames(1);
  tap("left");
  EXPECT_EQ(ui->focused(), &main);  // the first arrow lands on the largest control
  tap("left");
  EXPECT_EQ(ui->focused(), &left);
  tap("left");
  EXPECT_EQ(ui->focused(), &left);  // nothing further: it stays
  tap("right");
  tap("right");
  EXPECT_EQ(ui->focused(), &right);
  tap("down");
  EXPECT_EQ(ui->focused(), &below);
  tap("return");
  EXPECT_EQ(presses, 1);
}

TEST_F(NavigationTest, TheFocusStaysInsideADialogAndSkipsWhatCannotBePressed) {
  button("Behind", {-300, 0, 0}, {200, 88, 0}, &presses);
  Button& off = button("Disabled", {300, 200, 0}, {200, 88, 0}, &presses);
  off.interactable = false;
  SceneObject& dialog = widget("Dialog", {0, 0, 0}, {1280, 720, 0});
  dialog.addComponent<Image>();  // the dim backdrop shields the page behind
  SceneObject& ok = button("Ok", {0, -100, 0}, {200, 88, 0}, &presses, &dialog).gameObject();
  engine->runFrames(1);
  for (const char* key : {"left", "up", "right", "down"}) {
    tap(key);
    EXPECT_EQ(ui->focused(), &ok) << key;
  }
  dialog.setActive(false);
  engine->runFrames(1);
  EXPECT_EQ(ui->focused(), nullptr);  // what went out of sight lets the focus go
  tap("return");
  EXPECT_EQ(presses, 0);
}

TEST_F(NavigationTest, ACanvasThatIsNotNavigableTakesNoFocus) {
  canvas->navigable = false;
  button("Pause", {0, 0, 0}, {200, 88, 0}, &presses);
  engine->runFrames(1);
  tap("right");
  EXPECT_EQ(ui->focused(), nullptr);
}

TEST_F(NavigationTest, AScrollViewKeepsItsContentWithinItsEndsAndCutsWhatLiesOutside) {
  SceneObject& view = widget("View", {0, 0, 0}, {600, 200, 0});
  view.addComponent<Image>().color.a = 0;
  SceneObject& content = widget("Content", {0, 0, 0}, {2000, 200, 0}, &view);
  ScrollView& scroll = view.addComponent<ScrollView>();
  scroll.content = &content;
  SceneObject& first = button("First", {-900, 0, 0}, {180, 180, 0}, &presses, &content).gameObject();
  SceneObject& last = button("Last", {900, 0, 0}, {180, 180, 0}, &presses, &content).gameObject();
  engine->runFrames(1);
  EXPECT_FLOAT_EQ(content.transform().localPosition().x, 0);  // in range: left alone
  content.transform().setLocalPosition({5000, 0, 0});
  engine->runFrames(1);
  EXPECT_FLOAT_EQ(content.transform().localPosition().x, 700);  // the start meets the view's start

  // Out of view: not pressed where it would be, and the focus scrolls it in.
  const ScreenRect hidden = rectOf(last);
  EXPECT_NE(ui->click(hidden.centerX(), hidden.centerY()).kind, PressOutcome::Kind::Pressed);
  ScreenRect clip;
  ASSERT_TRUE(ui->clipRect(last, clip));
  ui->setFocused(&last);
  const ScreenRect shown = rectOf(last), viewRect = rectOf(view);
  EXPECT_LE(shown.x1, viewRect.x1);
  EXPECT_EQ(clickOn(last).kind, PressOutcome::Kind::Pressed);
  EXPECT_EQ(presses, 1);
  EXPECT_LT(rectOf(first).x1, viewRect.x0);
}

TEST_F(NavigationTest, APopInIsDrawnSmallWhilePressesMeetItWhole) {
  SceneObject& dialog = widget("Dialog", {0, 0, 0}, {400, 200, 0});
  button("Ok", {0, 0, 0}, {200, 88, 0}, &presses, &dialog);
  dialog.setActive(false);
  dialog.addComponent<PopIn>();
  engine->runFrames(1);
  dialog.setActive(true);
  engine->runFrames(1);
  ScreenRect drawn;
  float scale = 0;
  ASSERT_TRUE(ui->drawnRect(dialog, drawn, scale));
  EXPECT_LT(scale, 1);
  EXPECT_GT(scale, 0.8f);
  EXPECT_LT(drawn.width(), rectOf(dialog).width());
  EXPECT_EQ(clickOn(*dialog.findChild("Ok")).kind, PressOutcome::Kind::Pressed);
  engine->advance(0.3);
  ASSERT_TRUE(ui->drawnRect(dialog, drawn, scale));
  EXPECT_FLOAT_EQ(scale, 1);
}

}  // namespace
}  // namespace vt::test
