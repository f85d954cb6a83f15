/*
 * Checks which widget a pointer press reaches and what then runs. Most tests place widgets on the
 * fixture's canvas, click at the centre of a widget's rectangle and compare the returned outcome
 * with counters that the button handlers raise. Others queue pointer phases and run frames, or
 * call press() directly, which involves no pointer position. Outcome and counter are checked
 * together because a widget can take a press without any handler running.
 */
#include <gtest/gtest.h>

#include "tests/ui/ui_fixture.h"

namespace vt::test {
namespace {

using PressTest = UiTest;
using Kind = PressOutcome::Kind;

TEST_F(PressTest, ClickRunsHandlersOfTheButtonUnderThePointer) {
  int a = 0, b = 0;
  Button& left = button("Left", {-200, 0, 0}, {200, 80, 0}, &a);
  button("Right", {200, 0, 0}, {200, 80, 0}, &b);
  EXPECT_EQ(clickOn(left.gameObject()).kind, Kind::Pressed);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(ui->click(640, 700).kind, Kind::Nothing);  // empty canvas below
}

TEST_F(PressTest, TopmostWidgetWinsByCanvasOrderThenTreeOrder) {
  int under = 0, over = 0, front = 0;
  Button& first = button("Under", {0, 0, 0}, {300, 100, 0}, &under);
  button("Over", {0, 0, 0}, {300, 100, 0}, &over);  // later in the tree: on top
  // The click goes to a point, the centre both buttons share, and not to the Under button itself,
  // so Over takes it.
  clickOn(first.gameObject());
  EXPECT_EQ(under, 0);
  EXPECT_EQ(over, 1);

  // A canvas created earlier but sorted higher is above both.
  SceneObject& popup = engine->createObject("Popup");
  popup.addComponent<Canvas>().sortOrder = 5;
  button("Front", {0, 0, 0}, {100, 50, 0}, &front, &popup);
  clickOn(first.gameObject());
  EXPECT_EQ(front, 1);
  EXPECT_EQ(over, 1);
}

TEST_F(PressTest, PictureInFrontShieldsButLabelsAndChildPicturesDoNot) {
  int n = 0;
  Button& b = button("Play", {0, 0, 0}, {300, 100, 0}, &n);
  SceneObject& icon = widget("Icon", {0, 0, 0}, {40, 40, 0}, &b.gameObject());
  icon.addComponent<Image>();
  SceneObject& label = widget("Label", {0, 0, 0}, {300, 100, 0});
  label.addComponent<Text>().text = "Play";
  EXPECT_EQ(clickOn(b.gameObject()).kind, Kind::Pressed);  // through the icon and the label
  EXPECT_EQ(n, 1);

  SceneObject& shield = widget("Dim", {0, 0, 0}, {1280, 720, 0});
  shield.addComponent<Image>().color = {0, 0, 0, 0.5f};
  PressOutcome out = clickOn(b.gameObject());
  EXPECT_EQ(out.kind, Kind::Nothing);
  // The dim picture takes the press though it has no button: the kind is Nothing, but the receiver
  // names what stopped it.
  EXPECT_EQ(out.receiver, &shield);
  EXPECT_EQ(n, 1);

  shield.setActive(false);  // a hidden page shields nothing
  clickOn(b.gameObject());
  EXPECT_EQ(n, 2);
}

TEST_F(PressTest, DisabledEventSystemBlocksEveryPress) {
  int n = 0;
  Button& b = button("Btn", {0, 0, 0}, {200, 80, 0}, &n);
  SceneObject& es = engine->createObject("EventSystem");
  EventSystem& system = es.addComponent<EventSystem>();

  system.setEnabled(false);
  EXPECT_EQ(clickOn(b.gameObject()).kind, Kind::Blocked);
  system.setEnabled(true);
  es.setActive(false);
  EXPECT_EQ(clickOn(b.gameObject()).kind, Kind::Blocked);
  EXPECT_EQ(n, 0);
  es.setActive(true);
  EXPECT_EQ(clickOn(b.gameObject()).kind, Kind::Pressed);
  EXPECT_EQ(n, 1);
}

// The press is refused on both routes, by the click and by a direct press(), so n stays 0.
TEST_F(PressTest, NonInteractableButtonTakesNoPressAndLooksDisabled) {
  int n = 0;
  Button& b = button("Btn", {0, 0, 0}, {200, 80, 0}, &n);
  b.interactable = false;
  EXPECT_EQ(clickOn(b.gameObject()).kind, Kind::NotInteractable);
  b.press();
  EXPECT_EQ(n, 0);
  EXPECT_LT(b.tint(0).a, 1.0f);
}

TEST_F(PressTest, ReleaseOffTheButtonCancelsTheClickAndHoldShowsPressedLook) {
  int n = 0;
  Button& b = button("Btn", {0, 0, 0}, {200, 80, 0}, &n);
  ScreenRect r = rectOf(b.gameObject());
  ui->queuePointer({PointerPhase::Down, r.centerX(), r.centerY()});
  engine->runFrames(1);
  EXPECT_TRUE(b.looksPressed(engine->time().unscaledTime()));
  EXPECT_LT(b.tint(engine->time().unscaledTime()).r, 1.0f);
  // This is 50 pixels past the right edge, so the release misses the button and the handler must
  // not run.
  ui->queuePointer({PointerPhase::Up, r.x1 + 50, r.centerY()});
  engine->runFrames(1);
  EXPECT_EQ(n, 0);
  engine->runFrames(30);
  EXPECT_FALSE(b.looksPressed(engine->time().unscaledTime()));

  // Both phases are queued before one frame: a tap shorter than a frame still counts, and a move
  // of 5 pixels inside the button does not cancel it.
  ui->queuePointer({PointerPhase::Down, r.centerX(), r.centerY()});
  ui->queuePointer({PointerPhase::Up, r.centerX() + 5, r.centerY()});
  engine->runFrames(1);
  EXPECT_EQ(n, 1);
}

class Target : public Behaviour {
  VT_BEHAVIOUR(Target)
 public:
  static void bind(Bindings<Target>& b) { b.method("Add", &Target::Add); }
  void Add(int v) { total += v; }
  int total = 0;
};

TEST_F(PressTest, NamedHandlersCallByIdAndSurviveTheirTarget) {
  int n = 0;
  Button& b = button("Btn", {0, 0, 0}, {200, 80, 0}, &n);
  SceneObject& host = engine->createObject("Host");
  Target& t = host.addComponent<Target>();
  // The argument is given as text and reaches Add as the int 3. The unknown name below is only
  // logged, and the counter handler still runs on both presses, so n ends at 2.
  b.onClickCall(t, "Add", "3");
  b.onClickCall(t, "NoSuchMethod");
  b.press();
  EXPECT_EQ(t.total, 3);
  EXPECT_TRUE(engine->log().contains("NoSuchMethod"));

  engine->destroy(host);
  engine->runFrames(1);
  b.press();  // must not touch the destroyed target
  EXPECT_EQ(n, 2);
  EXPECT_TRUE(engine->log().contains("is gone"));
}

TEST_F(PressTest, DropdownOpensPicksAndDismisses) {
  SceneObject& o = widget("Lang", {0, 200, 0}, {300, 60, 0});
  Dropdown& d = o.addComponent<Dropdown>();
  d.options = {"English", "Deutsch", "Français"};
  std::vector<int> changes;
  d.onValueChanged.push_back([&](int v) { changes.push_back(v); });
  int n = 0;
  button("Behind", {0, 110, 0}, {300, 60, 0}, &n);  // where option 1 opens

  EXPECT_EQ(clickOn(o).kind, Kind::Pressed);
  EXPECT_TRUE(d.expanded);
  ScreenRect opt = ui->dropdownOptionRect(d, 2);
  EXPECT_EQ(ui->click(opt.centerX(), opt.centerY()).kind, Kind::Pressed);
  EXPECT_FALSE(d.expanded);
  EXPECT_EQ(d.value, 2);

  clickOn(o);
  // A click outside the open list closes it without choosing, so the list of changes keeps its
  // single entry.
  EXPECT_EQ(ui->click(10, 10).kind, Kind::Dismissed);
  EXPECT_FALSE(d.expanded);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(changes, std::vector<int>{2});

  d.setValue(99);  // clamped to the last option, which is already chosen
  // -4 is clamped to 0, a real change from 2, so it is reported; setValue(99) gave 2 again and
  // added nothing to the list.
  d.setValue(-4);
  EXPECT_EQ(d.value, 0);
  EXPECT_EQ(changes, (std::vector<int>{2, 0}));
}

}  // namespace
}  // namespace vt::test
