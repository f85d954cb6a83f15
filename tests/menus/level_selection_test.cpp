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

TEST_F(LevelPageTest, IconsFollowTheStoredProgress) {
  struct Case {
    int unlocked, played;
    int lastOpen;  // icons 1 to this are open
    int markedIcon;  // 0: none
  };
  const Case cases[] = {
      {1, 1, 1, 1},     // a fresh install
      {13, 13, 13, 13},  // after level 12
      {10, 4, 10, 10},   // level 3 replayed: the next level to play is still marked
      {41, 41, 40, 0},   // all forty done
      {40, 22, 40, 22},  // all open, the last one played marked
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
      // A locked level still says which one it is.
      EXPECT_EQ(icon(n)->findChild("Number")->getComponent<Text>()->shown(), std::to_string(n));
    }
  }
  // The hint speaks of what the page has: no arrow buttons, so no arrows.
  const std::string hint = e().find("Canvas/Levelselectionpage/Hint")->getComponent<Text>()->shown();
  EXPECT_EQ(hint.find("arrow"), std::string::npos) << hint;
}

// The row opens on the next level to play, whole and in the middle of the row (against the row's
// edge at either end), at every window shape and in a mirrored language too.
TEST_F(LevelPageTest, TheRowOpensWithTheNextLevelWholeAndCentred) {
  struct Progress {
    int unlocked, played, shown;
  };
  const Progress progress[] = {{1, 1, 1}, {2, 1, 2}, {13, 13, 13}, {10, 4, 10}, {39, 39, 39}, {40, 40, 40},
                               {41, 41, 40}, {40, 22, 22}};
  struct Shape {
    int w, h;
  };
  for (const char* language : {"English", "Arabic", "Japanese"})
    for (Shape s : {Shape{1024, 768}, Shape{1280, 720}, Shape{1920, 1080}, Shape{2400, 1080}, Shape{3440, 1440}})
      for (const Progress& p : progress) {
        const std::string where = std::string(language) + " " + std::to_string(s.w) + "x" + std::to_string(s.h) +
                                  ", unlocked " + std::to_string(p.unlocked) + ", played " + std::to_string(p.played);
        openLevels(1, 1);  // the game is running
        run->localization->setLanguage(language);
        run->ui->setScreenSize(s.w, s.h);
        openLevels(p.unlocked, p.played);
        frames(1);
        ScreenRect r, view;
        ASSERT_TRUE(run->ui->screenRect(*icon(p.shown), r)) << where;
        ASSERT_TRUE(run->ui->screenRect(*e().find("Canvas/Levelselectionpage/LevelsScroll"), view)) << where;
        EXPECT_TRUE(r.x0 >= view.x0 - 0.5f && r.x1 <= view.x1 + 0.5f) << where << ": level " << p.shown << " is cut";
        // Level 1 and 40 rest against an end; every other level is centred.
        const bool atAnEnd = p.shown <= 2 || p.shown >= 39;
        if (!atAnEnd) {
          EXPECT_NEAR(r.centerX(), view.centerX(), 1.0f) << where;
        }
        // The first level rests at the row's start: its right end in a right-to-left language.
        if (p.shown == 1) {
          const float k = run->ui->scaleFactor(*e().find("Canvas")->getComponent<Canvas>());
          EXPECT_NEAR(std::string(language) == "Arabic" ? view.x1 - r.x1 : r.x0 - view.x0, 22 * k, 2.0f) << where;
        }
      }
}

// The row stays on the next level while the window changes shape, until the player scrolls it.
TEST_F(LevelPageTest, TheRowFollowsTheWindowUntilThePlayerScrolls) {
  openLevels(13, 13);
  frames(1);
  auto centreOf13 = [&] {
    ScreenRect r, view;
    run->ui->screenRect(*icon(13), r);
    run->ui->screenRect(*e().find("Canvas/Levelselectionpage/LevelsScroll"), view);
    return r.centerX() - view.centerX();
  };
  EXPECT_NEAR(centreOf13(), 0, 1);
  run->ui->setScreenSize(1024, 768);
  frames(1);
  EXPECT_NEAR(centreOf13(), 0, 1);
  run->ui->queueWheel(500, 400, 2);
  frames(1);
  const float scrolled = centreOf13();
  EXPECT_GT(std::abs(scrolled), 100);
  run->ui->setScreenSize(1280, 720);
  frames(1);
  EXPECT_GT(std::abs(centreOf13()), 100) << "the player's scroll is kept";
  openLevels(13, 13);  // opened again: on the next level again
  frames(1);
  EXPECT_NEAR(centreOf13(), 0, 1);
}

// The next level's icon bobs, so the eye finds it; the others keep still.
TEST_F(LevelPageTest, TheNextLevelsIconIsAnimated) {
  openLevels(13, 13);
  auto top = [&](int n) {
    ScreenRect r;
    run->ui->screenRect(*icon(n), r);
    return r.y0;
  };
  float lo = top(13), hi = top(13), other = top(12);
  for (int i = 0; i < 60; ++i) {
    frames(1);
    lo = std::min(lo, top(13));
    hi = std::max(hi, top(13));
    EXPECT_FLOAT_EQ(top(12), other);
  }
  EXPECT_GT(hi - lo, 6) << "the marked icon does not move";
}

TEST(LevelToShow, TheNextLevelToPlayOrTheLastPlayedOnceAllAreOpen) {
  const struct {
    int unlocked, played, level;
  } cases[] = {{1, 1, 1}, {0, 0, 1}, {5, 2, 5}, {40, 7, 7}, {41, 41, 40}, {41, 0, 1}, {1000, 1000, 40}};
  for (const auto& c : cases)
    EXPECT_EQ(LevelSelection::LevelToShow(c.unlocked, c.played, 40), c.level) << c.unlocked << " " << c.played;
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
