// The out-of-time page and the rewarded-interstitial offer inside both revive pages, with the
// five-step countdown.
#include "game/pages/OutOfTime_Page.h"

#include "game/pages/RewardInterstitial.h"
#include "game/pages/rewardTimer.h"
#include "game/pages/watchvid_Page.h"
#include "pages_fixture.h"

namespace pages_test {

// Follows a level whose clock has run out. runOut() brings up the level's own page, and from there
// a test gains time, through a video or the countdown offer, or gives up, which hides the car and
// shows the failed page. The shared Timer tells the outcomes apart: a grant leaves extraTime at
// 300, and a refusal leaves it at 0. Remote values and ad knobs go into run() before runOut(),
// because the page picks its plain frame or the offer when it opens.
class OutOfTimeTest : public PagesTest {
 protected:
  // Level 5 with the clock about to run out, and the level's own out-of-time page up.
  OutOfTime_Page& runOut() {
    // Has to come first: it creates the Timer and GameManager instances used below.
    startLevel(5);
    OutOfTime_Page& p = pageOf<OutOfTime_Page>(GameManager::instance->OutOfTimePage);
    // Half a second is left and 0.6 is played, so the clock itself opens the page and the road
    // from Timer to page is tested too.
    Timer::instance->runningTimer = 0.5f;
    Timer::instance->canCount = true;
    advance(0.6);
    EXPECT_TRUE(p.gameObject().activeSelf());
    return p;
  }
  // The component can be reached while its frame is hidden, which the late close test relies on.
  RewardInterstitial& offer(OutOfTime_Page& p) { return *p.rewardIntFrame->getComponent<RewardInterstitial>(); }
  bool playerShown() { return Car_Manager::instance->gameObject().activeSelf(); }
};

// The reward does not resume play at once: a waiting panel comes first, then page and panel close
// and the clock runs with the new time.
TEST_F(OutOfTimeTest, AWatchedVideoGrantsThreeHundredSecondsAndTheClockCanRunOutAgain) {
  run();
  OutOfTime_Page& p = runOut();
  EXPECT_TRUE(p.frameObj.activeSelf());
  p.Ok_OutOfTime();
  advance(2.5);
  EXPECT_TRUE(p.waitingpage.activeSelf());
  advance(2.0);
  EXPECT_FALSE(p.gameObject().activeSelf());
  EXPECT_FALSE(p.waitingpage.activeSelf());
  Timer& t = *Timer::instance;
  EXPECT_TRUE(t.canCount);
  // With doOnce still set the clock could not report running out a second time, which the end of
  // this test depends on.
  EXPECT_FALSE(t.doOnce);
  EXPECT_FLOAT_EQ(t.extraTime, 300);
  // The clock is already counting again when it is read, so the time left is a range below 300 and
  // not an exact value.
  EXPECT_GT(t.runningTimer, 297);
  EXPECT_LE(t.runningTimer, 300);
  EXPECT_TRUE(event("reward_earned", "Page_Out_Of_Time"));
  // Nearly empties the granted time; the 0.5 seconds that follow must bring the same page back.
  t.runningTimer = 0.2f;
  advance(0.5);
  EXPECT_TRUE(p.gameObject().activeSelf()) << "the page comes again";
}

TEST_F(OutOfTimeTest, AVideoThatDoesNotPayLeavesThePageOpen) {
  for (const char* knob : {"ads.rewarded.fill=0", "ads.rewarded.reward=unearned"}) {
    SCOPED_TRACE(knob);
    restart();
    vt::ServiceSettings s = vt::test::testSettings();
    s.applyOverrides({knob});
    run(nlohmann::json::object(), s);
    OutOfTime_Page& p = runOut();
    p.Ok_OutOfTime();
    // As long as the two waits of the paid case together (2.5 + 2.0), so a late grant would show
    // up here.
    advance(4.5);
    EXPECT_TRUE(p.gameObject().activeSelf());
    EXPECT_FALSE(overlayShown());
    EXPECT_FLOAT_EQ(Timer::instance->extraTime, 0);
  }
}

TEST_F(OutOfTimeTest, GivingUpHidesTheCarAndTheControlsAndShowsTheFailedPage) {
  run();
  OutOfTime_Page& p = runOut();
  p.close_OutOfTime();
  EXPECT_FALSE(playerShown());
  EXPECT_FALSE(GameManager::instance->Controls_UI.activeSelf());
  EXPECT_TRUE(GameManager::instance->failpage.activeSelf());
  EXPECT_FALSE(p.gameObject().activeSelf());
}

// The clock runs out while the revive page is open and has to hold its own page back until that
// one closes, or two pages would compete for the same player.
TEST_F(OutOfTimeTest, TheClockNeverOpensThePageOverTheRevivePage) {
  run({{"showInterstitialOnRevive", "false"}});
  startLevel(5);
  OutOfTime_Page& late = pageOf<OutOfTime_Page>(GameManager::instance->OutOfTimePage);
  watchvid_Page& revive = pageOf<watchvid_Page>(GameManager::instance->WatchVid_Page);
  revive.gameObject().setActive(true);
  Timer::instance->runningTimer = 0.3f;
  Timer::instance->canCount = true;
  // More than three times the 0.3 seconds left, so the time is certainly out behind the revive
  // page.
  advance(1.0);
  EXPECT_FALSE(late.gameObject().activeSelf());
  // Coins for the revive, so that no video is needed to close the page.
  e().prefs().setInt("totalcash", 500);
  revive.ReviveWithCoins();
  advance(2.2);
  EXPECT_FALSE(revive.gameObject().activeSelf());
  EXPECT_TRUE(late.gameObject().activeSelf()) << "after the revive the time is still out";
}

// The digits start at 4 and reach 0 after four seconds; one second more empties the text and the
// ad takes over. Its reward then goes through the same waiting panel and 300 seconds as the plain
// video.
TEST_F(OutOfTimeTest, TheOfferCountsDownThenRevivesThroughTheRewardedInterstitial) {
  run({{"enableRewardedInterstitial", "true"}});
  OutOfTime_Page& p = runOut();
  RewardInterstitial& o = offer(p);
  EXPECT_TRUE(p.rewardIntFrame.activeSelf());
  // The offer takes the place of the plain frame, so the two are not open together.
  EXPECT_FALSE(p.frameObj.activeSelf());
  EXPECT_EQ(shown(o.timerTxt), "4");
  advance(4.0);
  EXPECT_EQ(shown(o.timerTxt), "0");
  advance(1.0);
  EXPECT_EQ(shown(o.timerTxt), "");
  advance(1.5);  // the ad is on screen for a second and pays
  EXPECT_TRUE(p.waitingpage.activeSelf());
  advance(2.2);
  EXPECT_FALSE(p.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(Timer::instance->extraTime, 300);
  EXPECT_TRUE(event("reward_earned", "Page_Out_Of_Time"));
  EXPECT_FALSE(overlayShown());
}

TEST_F(OutOfTimeTest, TheOfferGivesUpWhenClosedOrWhenTheAdDoesNotPay) {
  struct Case {
    const char* name;
    const char* knob;
    double closeAt;  // < 0: not closed by hand
  } cases[] = {
      {"closed during the countdown", "", 2.0},
      {"no rewarded interstitial", "ads.rewarded_interstitial.fill=0", -1},
      {"fails to show", "ads.rewarded_interstitial.show_error=broken", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    vt::ServiceSettings s = vt::test::testSettings();
    // The case that is closed by hand has an empty knob, which is skipped because there is no
    // setting to apply.
    if (*c.knob) s.applyOverrides({c.knob});
    run({{"enableRewardedInterstitial", "true"}}, s);
    OutOfTime_Page& p = runOut();
    if (c.closeAt >= 0) {
      // Two seconds is inside the five-second countdown, so Close() acts before an ad is asked
      // for.
      advance(c.closeAt);
      offer(p).Close();
    } else {
      // Five seconds of countdown and two more for the ad to fail; the page must then give up
      // without a tap.
      advance(7);
    }
    EXPECT_FALSE(p.gameObject().activeSelf());
    EXPECT_FALSE(playerShown());
    EXPECT_TRUE(GameManager::instance->failpage.activeSelf());
    EXPECT_FALSE(overlayShown());
    EXPECT_FLOAT_EQ(Timer::instance->extraTime, 0);
  }
}

// A rewarded interstitial pays its impression even when the reward is not earned; its dismissal
// then leaves the offer open, where its close button still gives up.
TEST_F(OutOfTimeTest, AnUnearnedRewardedInterstitialLeavesTheOfferToItsCloseButton) {
  vt::ServiceSettings s = vt::test::testSettings();
  s.applyOverrides({"ads.rewarded_interstitial.reward=unearned"});
  run({{"enableRewardedInterstitial", "true"}}, s);
  OutOfTime_Page& p = runOut();
  advance(7);
  // Unlike an ad that is missing or fails to show, an unearned one does not give up for the
  // player, so the page is still open after the same seven seconds.
  EXPECT_TRUE(p.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(Timer::instance->extraTime, 0);
  offer(p).Close();
  EXPECT_TRUE(GameManager::instance->failpage.activeSelf());
}

TEST_F(OutOfTimeTest, AnOfferThatIsNotShownIgnoresALateClose) {
  run({{"enableRewardedInterstitial", "true"}});
  OutOfTime_Page& p = runOut();
  // Called directly, so the grant closes the page without a video or countdown.
  p.adding_Time();  // granted: the page and its offer are gone
  ASSERT_FALSE(p.gameObject().activeSelf());
  offer(p).Close();
  // A Close() that acted on a hidden offer would fail a level the player has just been given time
  // for.
  EXPECT_FALSE(GameManager::instance->failpage.activeSelf()) << "the running level goes on";
  EXPECT_TRUE(playerShown());
}

TEST_F(OutOfTimeTest, TheFiveStepCountdownShowsOneDigitAtATimeAndStartsOverWhenShownAgain) {
  run();
  // The countdown of the shipped page, shown with it.
  OutOfTime_Page& p = page<OutOfTime_Page>("out_of_time_page.json");
  vt::SceneObject* countdown = p.frameObj->findChild("Countdown");
  // A missing child gives a null timer and a clear assertion below instead of a crash.
  rewardTimer* timer = countdown ? countdown->getComponent<rewardTimer>() : nullptr;
  ASSERT_NE(timer, nullptr);
  rewardTimer& t = *timer;
  // Joins every digit that is on, so two at once would read "54" and fail as surely as a wrong
  // digit.
  auto visible = [&] {
    std::string s;
    const std::pair<vt::ObjectRef*, const char*> digits[] = {
        {&t.five, "5"}, {&t.four, "4"}, {&t.three, "3"}, {&t.two, "2"}, {&t.one, "1"}};
    for (const auto& [d, n] : digits) s += d->activeSelf() ? n : "";
    return s;
  };
  EXPECT_EQ(visible(), "") << "no digit until the page is shown";
  p.gameObject().setActive(true);
  // No frame has passed since activation, so the first digit must be set by the activation itself.
  EXPECT_EQ(visible(), "5");
  // The last "1" is repeated on purpose: after the fifth second the countdown stays on its final
  // digit and does not go blank or wrap round.
  for (const char* want : {"4", "3", "2", "1", "1"}) {
    advance(1.0);
    EXPECT_EQ(visible(), want);
  }
  // Hiding and showing the countdown alone must reset it to 5, and the next step must come a full
  // second later, with nothing left over from the first run.
  t.gameObject().setActive(false);
  t.gameObject().setActive(true);
  EXPECT_EQ(visible(), "5");
  advance(1.0);
  EXPECT_EQ(visible(), "4");
}

}  // namespace pages_test
