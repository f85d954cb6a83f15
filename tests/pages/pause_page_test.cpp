// The pause page of the level scene: the volume while paused and after each way out, the pause
// interstitial, and the held-back scene change of retry and home.
#include "game/pages/pausePage.h"

#include "engine/audio/audio_system.h"
#include "pages_fixture.h"

namespace pages_test {

class PausePageTest : public PagesTest {
 protected:
  // Opens the page through the manager's button handler, so a level must already be started, and
  // calling it again counts as another opening.
  pausePage& pause() {
    GameManager::instance->PauseBtn();
    frames(1);
    pausePage* p = GameManager::instance->pausePage->getComponent<pausePage>();
    EXPECT_NE(p, nullptr);
    return *p;
  }
};

TEST_F(PausePageTest, PausingMutesAndEachWayOutSetsItsVolume) {
  run({{"interstitialonPause", "false"}});
  startLevel(4);
  pausePage& p = pause();
  EXPECT_FLOAT_EQ(vt::globalVolume(e()), 0.0f);
  // Half speed going in and exactly 1 coming out shows that Resume sets the scale itself instead
  // of keeping what it finds.
  e().time().setTimeScale(0.5f);
  p.Resume();
  EXPECT_FLOAT_EQ(vt::globalVolume(e()), 1.0f);
  EXPECT_EQ(e().time().timeScale(), 1.0f);
  EXPECT_FALSE(p.gameObject().activeSelf());
  // Resume closed the page, so it is opened afresh; Retry leaves the volume at half, where Resume
  // gave full.
  pause().Retry();
  EXPECT_FLOAT_EQ(vt::globalVolume(e()), 0.5f);
}

TEST_F(PausePageTest, ThePauseInterstitialIsAskedForEachTimeThePageOpens) {
  run();
  startLevel(4);
  int* closed = countClosed();
  for (int i = 1; i <= 2; ++i) {
    pausePage& p = pause();
    advance(2);  // the simulated interstitial closes by itself
    // The running total must be 1, then 2, so an interstitial shown only on the first opening
    // fails in the second round.
    EXPECT_EQ(*closed, i);
    p.Resume();
  }
}

TEST_F(PausePageTest, HomeTwiceLoadsOnceAndOnlyAfterTheHeldBackSecondAndAHalf) {
  run({{"interstitialonPause", "false"}});
  startLevel(4);
  pausePage& p = pause();
  p.Home();
  p.Home();
  EXPECT_TRUE(p.loadingObj.activeSelf());
  EXPECT_FLOAT_EQ(vt::globalVolume(e()), 0.5f);
  // 1.4 s falls just short of the delay, and the next 0.3 s brings it to 1.7 s, just past it.
  advance(1.4);
  EXPECT_EQ(e().scenes().activeHandle(), 1) << "held back";
  advance(0.3);
  EXPECT_EQ(e().scenes().activeHandle(), 2) << "one load";
  // A second load queued by the second Home would raise the handle to 3 within this extra second.
  advance(1.0);
  EXPECT_EQ(e().scenes().activeHandle(), 2);
  EXPECT_EQ(e().scenes().activeScene(), "Menu");
}

TEST_F(PausePageTest, TheBackKeyResumes) {
  run({{"interstitialonPause", "false"}});
  startLevel(4);
  pausePage& p = pause();
  e().input().queueKey("escape", true);
  frames(1);
  e().input().queueKey("escape", false);
  frames(1);
  EXPECT_FALSE(p.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(vt::globalVolume(e()), 1.0f);
}

}  // namespace pages_test
