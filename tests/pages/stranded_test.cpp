// Roads through the level's own pages where a player used to be stranded or short-changed: the
// clock running out while a fall is handed over, a falling car passing several fail triggers,
// the clock running out while paused, double presses that left twice, a video asked for on a
// page that is gone, and a stale reward purpose paying instead of the one asked for.
#include "engine/audio/audio_system.h"
#include "engine/services/ads_simulator.h"
#include "game/content/LevelContent.h"
#include "game/pages/Complete_Page.h"
#include "game/pages/Failed_Page.h"
#include "game/pages/OutOfTime_Page.h"
#include "game/pages/pausePage.h"
#include "game/pages/watchvid_Page.h"
#include "pages_fixture.h"

namespace pages_test {

class StrandedTest : public PagesTest {
 protected:
  GameManager& gm() { return *GameManager::instance; }
  Car_Manager& car() { return *Car_Manager::instance; }
  // The clock released with `seconds` left, as at the end of the countdown.
  void clockAt(float seconds) {
    Timer::instance->runningTimer = seconds;
    Timer::instance->canCount = true;
  }
  // How many of the result and offer pages are shown over the level.
  int resultPagesShown() {
    int n = 0;
    for (const vt::ObjectRef* p : {&gm().Completepage, &gm().failpage, &gm().WatchVid_Page, &gm().OutOfTimePage})
      n += p->activeSelf() ? 1 : 0;
    return n;
  }
  bool fullScreenAd() { return e().service<vt::ads::AdsSimulator>()->snapshot().fullScreen.has_value(); }
  template <class T>
  T& pageOf(const vt::ObjectRef& o) {
    T* p = o->getComponent<T>();
    EXPECT_NE(p, nullptr);
    return *p;
  }
};

// The clock runs out inside the 1.5 s between the fall and the page: one page, the one the fall
// chose, and the time-out follows only once the car is back on the track.
TEST_F(StrandedTest, TheClockRunningOutDuringTheHandOverOfAFallOpensOnePage) {
  for (bool savePoint : {true, false}) {
    SCOPED_TRACE(savePoint ? "after a save point" : "before any save point");
    run({{"showInterstitialOnRevive", "false"}, {"interstitialOnLevelResult", "false"}});
    startLevel(5);
    if (savePoint) car().Savepoint_Checked(2) = true;
    clockAt(0.5f);
    car().startRoutine("FailThings");
    advance(2.0);
    EXPECT_EQ(resultPagesShown(), 1);
    EXPECT_EQ(savePoint ? gm().WatchVid_Page.activeSelf() : gm().failpage.activeSelf(), true);
    if (savePoint) {
      e().prefs().setInt("totalcash", 1000);
      pageOf<watchvid_Page>(gm().WatchVid_Page).ReviveWithCoins();
      advance(2.2);
      EXPECT_FALSE(gm().WatchVid_Page.activeSelf());
      EXPECT_TRUE(gm().OutOfTimePage.activeSelf()) << "the time is still out once the car is back";
      EXPECT_EQ(resultPagesShown(), 1);
    }
    restart();
  }
}

// A falling car passes several fail triggers; giving up on the revive page must not bring it
// back over the failed page.
TEST_F(StrandedTest, GivingUpAfterAFallThroughSeveralFailTriggersStaysGivenUp) {
  run({{"interstitialOnLevelResult", "false"}});
  startLevel(5);
  car().Savepoint_Checked(1) = true;
  car().startRoutine("FailThings");
  advance(0.5);
  car().startRoutine("FailThings");  // the next trigger below
  advance(1.1);
  ASSERT_TRUE(gm().WatchVid_Page.activeSelf());
  pageOf<watchvid_Page>(gm().WatchVid_Page).closebtn();
  advance(1.5);
  EXPECT_FALSE(gm().WatchVid_Page.activeSelf());
  EXPECT_TRUE(gm().failpage.activeSelf());
  EXPECT_EQ(resultPagesShown(), 1);
}

// Paused, the clock runs out, the player gives up: the failed page is the only page, and the
// game is heard again.
TEST_F(StrandedTest, GivingUpAfterTheClockRanOutWhilePausedClosesThePausePageAndUnmutes) {
  run({{"interstitialonPause", "false"}, {"interstitialOnLevelResult", "false"}});
  startLevel(5);
  clockAt(2.0f);
  gm().PauseBtn();
  advance(0.2);
  EXPECT_FLOAT_EQ(vt::globalVolume(e()), 0.0f);
  advance(2.0);
  ASSERT_TRUE(gm().OutOfTimePage.activeSelf()) << "the clock keeps running under the pause page";
  pageOf<OutOfTime_Page>(gm().OutOfTimePage).close_OutOfTime();
  frames(1);
  EXPECT_TRUE(gm().failpage.activeSelf());
  EXPECT_FALSE(gm().pausePage.activeSelf());
  EXPECT_GT(vt::globalVolume(e()), 0.0f);
}

// The pause page shows the clock, which keeps running while it is shown.
TEST_F(StrandedTest, ThePausePageShowsTheRunningClock) {
  run({{"interstitialonPause", "false"}});
  startLevel(5);
  clockAt(65.4f);
  gm().PauseBtn();
  frames(1);
  pausePage& p = pageOf<pausePage>(gm().pausePage);
  ASSERT_TRUE(p.clock.activeSelf());
  EXPECT_FALSE(p.icon.activeSelf());
  EXPECT_EQ(shown(p.clockText), "1:05");
  advance(3.0);
  EXPECT_EQ(shown(p.clockText), "1:02");
}

// Retried from the pause page in the middle of a jump: the new attempt runs at full speed, not
// in the jump's slow motion.
TEST_F(StrandedTest, AnAttemptRetriedInTheMiddleOfAJumpStartsAtFullSpeed) {
  run({{"interstitialonPause", "false"}});
  startLevel(5);
  car().jumpCamHndlz = true;
  e().time().setTimeScale(0.6f);
  frames(2);
  gm().PauseBtn();
  frames(1);
  const int before = e().scenes().activeHandle();
  pageOf<pausePage>(gm().pausePage).Retry();
  advance(4.0);  // the held-back second and a half, slowed by the jump
  ASSERT_EQ(e().scenes().activeHandle(), before + 1) << "the level was loaded again";
  frames(2);
  EXPECT_EQ(e().time().timeScale(), 1.0f);
}

// Each way out of a page loads its scene once, however often it is pressed.
TEST_F(StrandedTest, PressingAWayOutTwiceLoadsOnce) {
  struct Case {
    const char* name;
    void (*press)(GameManager&);
  };
  const Case cases[] = {
      {"pause retry", [](GameManager& g) { g.pausePage->getComponent<pausePage>()->Retry(); }},
      {"failed home", [](GameManager& g) { g.failpage->getComponent<Failed_Page>()->Home(); }},
      {"failed retry", [](GameManager& g) { g.failpage->getComponent<Failed_Page>()->Retry(); }},
      {"complete retry", [](GameManager& g) { g.Completepage->getComponent<Complete_Page>()->Retry(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run({{"interstitialonPause", "false"}, {"interstitialOnLevelResult", "false"}, {"rewardDialog", "false"}});
    startLevel(5);
    const std::string which = c.name;
    if (which.starts_with("pause")) gm().PauseBtn();
    else if (which.starts_with("failed")) gm().failpage.setActive(true);
    else gm().Completepage.setActive(true);
    frames(1);
    const int before = e().scenes().activeHandle();
    c.press(gm());
    frames(1);
    c.press(gm());
    advance(3.0);
    EXPECT_EQ(e().scenes().activeHandle(), before + 1);
    restart();
  }
}

// A video asked for on the complete page, which is left by the back key before the video has
// loaded: the loading overlay goes with the page, and the video is never shown or paid later.
TEST_F(StrandedTest, AVideoAskedForOnAPageThatIsGoneIsDropped) {
  vt::ServiceSettings s = vt::test::testSettings();
  s.set("ads.latency", "2");
  run({{"rewardDialog", "false"}, {"interstitialOnLevelResult", "false"}}, s);
  startLevel(5);
  gm().Completepage.setActive(true);
  frames(2);
  const int paid = cash();
  pageOf<Complete_Page>(gm().Completepage).RewardForEarnCash();
  ASSERT_TRUE(overlayShown());
  e().input().queueKey("escape", true);
  frames(1);
  e().input().queueKey("escape", false);
  advance(0.5);
  ASSERT_EQ(e().scenes().activeScene(), "Menu");
  EXPECT_FALSE(overlayShown());
  advance(3.0);
  EXPECT_FALSE(adapter().isRewardedAd);
  EXPECT_FALSE(policy().isRewardForCash);
  // The next level's revive page finds no stale video to play.
  startLevel(5);
  car().Savepoint_Checked(1) = true;
  car().startRoutine("FailThings");
  advance(8.0);
  EXPECT_FALSE(fullScreenAd());
  EXPECT_EQ(cash(), paid);
  EXPECT_TRUE(gm().WatchVid_Page.activeSelf());
}

// The coin bonus's video was closed unearned; the double-coins video that follows pays double
// coins, not the coin bonus.
TEST_F(StrandedTest, AVideoPaysThePurposeItWasAskedFor) {
  vt::ServiceSettings s = vt::test::testSettings();
  s.set("ads.rewarded.reward", "unearned");
  run({{"rewardDialog", "false"}, {"interstitialOnLevelResult", "false"}}, s);
  startLevel(5);
  gm().Completepage.setActive(true);
  frames(2);
  Complete_Page& page = pageOf<Complete_Page>(gm().Completepage);
  page.RewardForEarnCash();
  advance(2.0);
  ASSERT_FALSE(fullScreenAd());
  const int before = cash();
  vt::ads::FormatBehaviour paying = e().service<vt::ads::AdsSimulator>()->behaviour(vt::ads::AdFormat::Rewarded);
  paying.rewardEarned = true;
  e().service<vt::ads::AdsSimulator>()->setBehaviour(vt::ads::AdFormat::Rewarded, paying);
  page.RewardForEarnDoubeCash();
  advance(2.0);
  EXPECT_EQ(cash(), before + game::levelContent().score.levels[4]);
}

}  // namespace pages_test
