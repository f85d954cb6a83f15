// Keyboard and gamepad focus among a page's buttons, a widget's own scale in the layout (the
// pop-in of dialogs) and numbers that count up when drawn.
#include "ui_fixture.h"

namespace vt::test {

class FocusTest : public UiTest {
 protected:
  Button& focusable(const std::string& name, Vec3 centre, Vec3 size, int* counter, SceneObject* parent = nullptr) {
    Button& b = button(name, centre, size, counter, parent);
    b.focusable = true;
    return b;
  }
  // Down and up go in separate frames, so the engine sees the key held for one frame and then
  // released before the caller checks the focus.
  void key(const char* name) {
    engine->input().queueKey(name, true);
    engine->runFrames(1);
    engine->input().queueKey(name, false);
    engine->runFrames(1);
  }
  std::string focused() {
    Button* b = ui->focusedButton();
    return b ? b->gameObject().name() : "(none)";
  }
};

TEST_F(FocusTest, ArrowsMoveAmongReachableButtonsAndEnterPresses) {
  int home = 0, retry = 0, next = 0, hud = 0;
  focusable("Home", {-300, -200, 0}, {200, 88, 0}, &home);
  focusable("Retry", {-60, -200, 0}, {200, 88, 0}, &retry);
  focusable("Next", {220, -200, 0}, {280, 100, 0}, &next);
  button("Pause", {500, 300, 0}, {180, 70, 0}, &hud);  // the driving interface: not focusable
  // With nothing focused yet the direction does not decide: Next covers 280 x 100 = 28000 against
  // 17600 for each of the other two, so even a left key lands on the rightmost of the three.
  key("left");
  EXPECT_EQ(focused(), "Next") << "the first key picks the main action, the largest button";
  EXPECT_TRUE(ui->focusVisible());
  key("left");
  EXPECT_EQ(focused(), "Retry");
  key("left");
  EXPECT_EQ(focused(), "Home");
  key("left");
  EXPECT_EQ(focused(), "Home") << "nothing further that way";
  key("up");
  EXPECT_EQ(focused(), "Home");
  key("return");
  EXPECT_EQ(home, 1);
  EXPECT_EQ(hud + retry + next, 0);
  clickOn(engine->find("Retry")->getComponent<Button>()->gameObject());
  EXPECT_FALSE(ui->focusVisible()) << "a pointer hides the ring";
}

// Both wrong candidates are larger than Watch (300 x 90 = 27000): Behind has 40000 and Coins
// 45000. If the first key went by size alone it would land on one of them, so focus on Watch shows
// that covered and disabled buttons are left out of the choice.
TEST_F(FocusTest, ADialogInFrontKeepsThePageBehindOutOfReachAndDisabledButtonsAreSkipped) {
  int behind = 0, watch = 0, coins = 0;
  focusable("Behind", {0, -200, 0}, {400, 100, 0}, &behind);
  SceneObject& dialog = widget("Dialog", {0, 0, 0}, {1280, 720, 0});
  dialog.addComponent<Image>().color = {0, 0, 0, 0.5f};
  focusable("Watch", {0, 40, 0}, {300, 90, 0}, &watch, &dialog);
  focusable("Coins", {0, -80, 0}, {500, 90, 0}, &coins, &dialog).interactable = false;
  key("down");
  EXPECT_EQ(focused(), "Watch");
  key("down");
  EXPECT_EQ(focused(), "Watch");
  key("return");
  EXPECT_EQ(watch, 1);
  EXPECT_EQ(behind + coins, 0);
}

// Inner sits 100 to the right of the panel's centre. At half scale its width goes from 100 to 50
// and its offset from 100 to 50, while the panel's centre stays put.
TEST_F(FocusTest, AWidgetsOwnScaleShrinksItAndItsChildrenAboutItsCentre) {
  SceneObject& panel = widget("Panel", {100, 0, 0}, {400, 200, 0});
  SceneObject& inner = widget("Inner", {100, 0, 0}, {100, 50, 0}, &panel);
  ScreenRect full = rectOf(panel), innerFull = rectOf(inner);
  panel.transform().setLocalScale({0.5f, 0.5f, 1});
  ScreenRect half = rectOf(panel), innerHalf = rectOf(inner);
  EXPECT_FLOAT_EQ(half.width(), full.width() / 2);
  EXPECT_FLOAT_EQ(half.centerX(), full.centerX());
  EXPECT_FLOAT_EQ(innerHalf.width(), innerFull.width() / 2);
  EXPECT_FLOAT_EQ(innerHalf.centerX() - half.centerX(), (innerFull.centerX() - full.centerX()) / 2);
  EXPECT_FLOAT_EQ(ui->scaleOf(inner), 0.5f);
}

TEST_F(FocusTest, APoppingDialogReachesFullSizeInItsSeconds) {
  SceneObject& dialog = widget("Dialog", {0, 0, 0}, {600, 400, 0});
  // The dialog is hidden before PopIn is added, so the activation below happens with the component
  // and its seconds already in place.
  dialog.setActive(false);
  PopIn& pop = dialog.addComponent<PopIn>();
  pop.seconds = 0.2f;
  dialog.setActive(true);
  engine->time().setTimeScale(0);  // a paused game: the dialog still comes in
  engine->runFrames(1);
  EXPECT_LT(dialog.transform().localScale().x, 1.0f);
  // 0.25 seconds is past the 0.2 of the pop, which must end at exactly full size even with the
  // time scale at 0.
  engine->advance(0.25);
  EXPECT_FLOAT_EQ(dialog.transform().localScale().x, 1.0f);
}

TEST_F(FocusTest, ANumberCountsFromWhatWasShownToItsNewValue) {
  Text& t = widget("Coins", {0, 0, 0}, {200, 50, 0}).addComponent<Text>();
  t.countUp = true;
  t.countSeconds = 0.6f;
  t.setText("100");
  EXPECT_EQ(t.shownText(10.0), "100") << "the first value is shown as it is";
  t.setText("200");
  EXPECT_EQ(t.shownText(10.0), "100");
  std::string mid = t.shownText(10.3);
  EXPECT_GT(std::stoi(mid), 100);
  EXPECT_LT(std::stoi(mid), 200);
  EXPECT_EQ(t.shownText(10.7), "200");
  // Without this the count to 60 would start from the 200 shown last.
  t.countFrom(0);
  t.setText("60");
  EXPECT_EQ(t.shownText(11.0), "0");
  EXPECT_EQ(t.shownText(12.0), "60");
  t.setText("Sold out");
  EXPECT_EQ(t.shownText(12.0), "Sold out") << "a text that is not a number is shown as it is";
}

}  // namespace vt::test
