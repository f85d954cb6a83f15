// The mode and level pages: locks, the marked level and the row's scroll position from the
// stored progress, choosing a level behind the frequency gate, free mode, and the row scrolled
// by wheel, drag and focus.
#include "menus_fixture.h"

#include "engine/scene/animator.h"
#include "engine/services/remote_config.h"
#include "game/menus/LevelIconScript.h"
#include "game/menus/LevelSelection.h"

namespace vt::test {
namespace {

constexpr const char* kRow = "Canvas/Levelselectionpage/LevelsScroll/Content";

class LevelPageTest : public MenusTest {
 protected:
  // The menu opened on the level page, as after a level, with this stored progress.
  void openLevels(int unlocked, int played) {
    if (!run) {
      start("StartScene");
      frames(2);
      run->services->remoteConfig().waitForFetch();
      frames(2);
    }
    e().prefs().setInt("LevelsUnlocked_Mode_1Theme_1", unlocked);
    e().prefs().setInt("LevelsPlayed_Mode_1Theme_1", played);
    MenuScript::from_completepage = true;
    e().scenes().switchNow("Menu");
    frames(1);
  }
  SceneObject* icon(int n) { return e().find(std::string(kRow) + "/LevelIcon" + std::to_string(n)); }
  bool locked(int n) { return icon(n)->child(1)->activeSelf(); }
  bool marked(int n) { return icon(n)->getComponent<Animator>()->enabled(); }
  float rowX() { return e().find(kRow)->transform().localPosition().x; }
  int interstitials() { return logged("0000000000 ShowAdMobInterstitial"); }
};

TEST_F(LevelPageTest, IconsAndTheRowFollowTheStoredProgress) {
  struct Case {
    int unlocked, played;
    int lastOpen;  // icons 1 to this are open
    int markedIcon;  // 0: none
    float x;
  };
  const Case cases[] = {
      {1, 1, 1, 1, 3924.6f},      // a fresh install
      {13, 13, 13, 13, 1493.214f},  // after level 12
      {10, 4, 10, 10, 3255.755f},   // level 3 replayed: the row follows the level played
      {41, 41, 40, 0, -3942.545f},  // all forty done
      {40, 22, 40, 22, -259.8815f},  // all open, the last one played marked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("unlocked " + std::to_string(c.unlocked) + ", played " + std::to_string(c.played));
    openLevels(c.unlocked, c.played);
    ASSERT_TRUE(active("Canvas/Levelselectionpage"));
    ASSERT_EQ(e().find(kRow)->childCount(), 40u);
    for (int n = 1; n <= 40; ++n) {
      EXPECT_EQ(locked(n), n > c.lastOpen) << "icon " << n;
      EXPECT_EQ(marked(n), n == c.markedIcon) << "icon " << n;
      EXPECT_EQ(icon(n)->findChild("Played")->activeSelf(), n < c.unlocked) << "icon " << n;
    }
    EXPECT_FLOAT_EQ(rowX(), c.x);
    EXPECT_EQ(e().find(std::string(kRow) + "/LevelIcon7/Number")->getComponent<Text>()->shown(), "7");
  }
}

TEST(LevelScrollTable, OneStepForEveryFourLevels) {
  const std::pair<int, float> cases[] = {{0, 3924.6f},      {3, 3924.6f},     {4, 3255.755f},   {7, 3255.755f},
                                         {15, 1493.214f},   {16, 622.1911f},  {23, -259.8815f}, {35, -2891.506f},
                                         {39, -3764.839f},  {40, -3942.545f}, {41, -3942.545f}, {1000, -3942.545f}};
  for (const auto& [played, x] : cases) {
    float got = 0;
    ASSERT_TRUE(LevelSelection::ScrollPosition(played, got)) << played;
    EXPECT_FLOAT_EQ(got, x) << played;
  }
  float untouched = 5;
  EXPECT_FALSE(LevelSelection::ScrollPosition(-1, untouched));
  EXPECT_EQ(untouched, 5);
}

TEST(LevelIconLook, AnItemThatIsNotALevelKeepsItsLock) {
  EXPECT_FALSE(LevelIconScript::LookFor(0, 41, 41, 40).unlocked);
  EXPECT_TRUE(LevelIconScript::LookFor(40, 41, 41, 40).unlocked);
  EXPECT_FALSE(LevelIconScript::LookFor(40, 41, 41, 40).marked);
}

TEST_F(LevelPageTest, ALockedLevelTakesNoPress) {
  openLevels(3, 3);
  EXPECT_FALSE(press(std::string(kRow) + "/LevelIcon4"));
  frames(90);
  EXPECT_EQ(e().scenes().activeScene(), "Menu");
  EXPECT_FALSE(active("Canvas/LoadingPage"));
}

TEST_F(LevelPageTest, ChoosingALevelLoadsAfterASecondWithTheInterstitialEverySecondTime) {
  openLevels(3, 3);
  const int before = interstitials();
  ASSERT_TRUE(press(std::string(kRow) + "/LevelIcon2"));
  EXPECT_EQ(StaticDataHandler::instance().SelectedLevel, 2);
  EXPECT_TRUE(active("Canvas/LoadingPage"));
  EXPECT_EQ(StaticDataHandler::instance().levelSelectionAdFreq, 1);
  EXPECT_EQ(interstitials(), before);  // the first choice of the run asks for none
  e().advance(0.95);
  EXPECT_EQ(e().scenes().activeScene(), "Menu");
  EXPECT_GT(untilScene("MyCarSelection", 1), 0);  // on to the showroom

  openLevels(3, 3);
  ASSERT_TRUE(press(std::string(kRow) + "/LevelIcon3"));
  EXPECT_EQ(interstitials(), before + 1);
  EXPECT_EQ(StaticDataHandler::instance().levelSelectionAdFreq, 0);
}

TEST_F(LevelPageTest, FreeModeGoesStraightOnAndTheNextMenuOpensOnTheModePage) {
  openLevels(1, 1);
  ASSERT_TRUE(press("Canvas/Levelselectionpage/BackBtn"));
  ASSERT_TRUE(active("Canvas/ThemeSelectionPage"));
  const int before = logged("1111111111111 interstitialFireRemotetrue");
  ASSERT_TRUE(press("Canvas/ThemeSelectionPage/FreeModeBtn"));
  EXPECT_EQ(e().prefs().getInt("Freemode", 0), 1);
  EXPECT_TRUE(MenuScript::to_theme_page);
  EXPECT_EQ(logged("1111111111111 interstitialFireRemotetrue"), before + 1);  // no gate
  frames(1);
  EXPECT_EQ(e().scenes().activeScene(), "MyCarSelection");
  e().scenes().switchNow("Menu");
  EXPECT_TRUE(active("Canvas/ThemeSelectionPage"));
}

TEST_F(LevelPageTest, TheRowScrollsByWheelAndDragWithinItsEnds) {
  openLevels(1, 1);
  UiSystem& ui = *run->ui;
  ScreenRect view;
  ASSERT_TRUE(ui.screenRect(*e().find("Canvas/Levelselectionpage/LevelsScroll"), view));
  ui.queueWheel(view.centerX(), view.centerY(), -5);  // towards the end
  frames(1);
  const float afterWheel = rowX();
  EXPECT_LT(afterWheel, 3924.6f - 500);
  ui.queueWheel(view.centerX(), view.centerY(), 1000);  // far past the start
  frames(1);
  EXPECT_NEAR(rowX(), 3944, 1);  // the first icon rests at the viewport's edge

  // A drag that starts on an icon scrolls and presses nothing.
  ScreenRect first;
  ASSERT_TRUE(ui.screenRect(*icon(1), first));
  ui.queuePointer({PointerPhase::Down, first.centerX(), first.centerY()});
  ui.queuePointer({PointerPhase::Move, first.centerX() - 300, first.centerY()});
  ui.queuePointer({PointerPhase::Up, first.centerX() - 300, first.centerY()});
  frames(2);
  EXPECT_NEAR(rowX(), 3944 - 300, 1);
  EXPECT_FALSE(active("Canvas/LoadingPage"));
}

TEST_F(LevelPageTest, ArrowsMoveTheFocusAlongTheRowAndEnterChooses) {
  openLevels(40, 1);
  auto tap = [&](const char* key) {
    e().input().queueKey(key, true);
    frames(1);
    e().input().queueKey(key, false);
    frames(1);
  };
  tap("down");  // the first move lands on the first control in reading order
  ASSERT_NE(run->ui->focused(), nullptr);
  for (int i = 0; i < 3 && run->ui->focused() != icon(1); ++i) tap("down");
  ASSERT_EQ(run->ui->focused(), icon(1));
  for (int i = 0; i < 9; ++i) tap("right");
  EXPECT_EQ(run->ui->focused(), icon(10));
  ScreenRect r, view;
  ASSERT_TRUE(run->ui->screenRect(*icon(10), r));
  ASSERT_TRUE(run->ui->screenRect(*e().find("Canvas/Levelselectionpage/LevelsScroll"), view));
  EXPECT_GE(r.x0, view.x0);
  EXPECT_LE(r.x1, view.x1);  // scrolled into view
  tap("return");
  EXPECT_EQ(StaticDataHandler::instance().SelectedLevel, 10);
  EXPECT_TRUE(active("Canvas/LoadingPage"));
}

}  // namespace
}  // namespace vt::test
