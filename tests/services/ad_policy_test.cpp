// The ad placement policy: the gates of every interstitial moment and their one closed signal,
// the launch interstitial once per run, the frequency gate, rewarded requests without a
// connection, and the order in which a reward is routed.
#include "game/services/AdFrequencyGate.h"
#include "game/services/Constants.h"
#include "game_services_fixture.h"

namespace vt::test {
namespace {

using nlohmann::json;
using Moment = void (AdsManager::*)();

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class AdPolicyTest : public GameServicesTest {};

// One way of asking for an interstitial, held as a pointer to a member so that the same checks can
// be run on each.
struct MomentCase {
  const char* name;
  Moment call;
  const char* ownSwitch;  // null: the operation has no switch of its own
};

// A row added here is put through every gate below. A moment with a switch of its own gets five
// runs and one without gets four, which makes 43 for these nine rows.
const MomentCase kMoments[] = {
    {"ShowInterstitial", &AdsManager::ShowInterstitial, nullptr},
    {"ShowInterstitialOnLaunch", &AdsManager::ShowInterstitialOnLaunch, Constants::showInterstitialOnLaunch},
    {"ShowInterstitialOnLevelSelection", &AdsManager::ShowInterstitialOnLevelSelection, Constants::interstitialOnLevelSelection},
    {"ShowInterstitialOnLevelResult", &AdsManager::ShowInterstitialOnLevelResult, Constants::interstitialOnLevelResult},
    {"ShowInterstitialOnPause", &AdsManager::ShowInterstitialOnPause, Constants::interstitialonPause},
    {"ShowInterstitialOnExit", &AdsManager::ShowInterstitialOnExit, Constants::exitflaginterstitial},
    {"ShowInterstitialInGame", &AdsManager::ShowInterstitialInGame, Constants::interstitialingame},
    {"ShowInterstitialCoinsRevive", &AdsManager::ShowInterstitialCoinsRevive, Constants::showInterstitialOnRevive},
    {"ShowRewardInterstitial", &AdsManager::ShowRewardInterstitial, nullptr},
};

// Every gate that fails reports closed at once and shows nothing; with every gate open the ad is
// shown and the signal comes once, when it closes.
TEST_F(AdPolicyTest, EveryMomentEndsInExactlyOneClosedSignal) {
  // At most one gate is closed in a run, so a failure points at that gate. The trace prints its
  // number, from 0 for AllOpen to 4 for NothingLoaded.
  enum Gate { AllOpen, OwnSwitchOff, MasterOff, NetworkOff, NothingLoaded };
  for (const MomentCase& m : kMoments) {
    for (Gate gate : {AllOpen, OwnSwitchOff, MasterOff, NetworkOff, NothingLoaded}) {
      if (gate == OwnSwitchOff && !m.ownSwitch) continue;
      SCOPED_TRACE(std::string(m.name) + " gate " + std::to_string(gate));
      // Each combination needs a fresh start: the launch interstitial shows once per run, and a
      // shown ad is used up, so leftovers would change the next result.
      restart();
      json remote = {{Constants::showInterstitial, "true"}, {Constants::interstitialGoogle, "true"}};
      // The moment's own key is always written, so an open gate is open because its switch says so
      // and not because of a default.
      if (m.ownSwitch) remote[m.ownSwitch] = gate == OwnSwitchOff ? "false" : "true";
      if (gate == MasterOff) remote[Constants::showInterstitial] = "false";
      if (gate == NetworkOff) remote[Constants::interstitialGoogle] = "false";
      ServiceSettings s = testSettings();
      if (gate == NothingLoaded) s.set("ads.interstitial.fill", "0");
      run(remote, s);
      // Counting starts after start-up, just before the moment is called, so the pointer gives the
      // signals of that one call.
      int* closed = countClosed();
      (policy().*m.call)();
      // With a gate closed the signal must arrive inside the call itself, before any frame has
      // run. The two frames that follow would reveal a late ad or a second signal.
      if (gate != AllOpen) {
        EXPECT_EQ(*closed, 1);
        frames(2);
        EXPECT_FALSE(screen().fullScreen);
        EXPECT_EQ(*closed, 1);
        continue;
      }
      // With all gates open nothing may be reported yet: the signal belongs to the close, not to
      // the request.
      EXPECT_EQ(*closed, 0);
      frames(2);
      ASSERT_TRUE(screen().fullScreen);
      EXPECT_EQ(screen().fullScreen->format, ads::AdFormat::Interstitial);
      // The ad stays up for a second, which is 60 frames, so 61 take it past its close.
      frames(61);
      EXPECT_FALSE(screen().fullScreen);
      EXPECT_EQ(*closed, 1);
    }
  }
}

TEST_F(AdPolicyTest, TheLaunchInterstitialShowsOncePerRun) {
  run({{Constants::showInterstitialOnLaunch, "true"}});
  int* closed = countClosed();
  policy().ShowInterstitialOnLaunch();
  frames(2);
  ASSERT_TRUE(screen().fullScreen);
  frames(61);
  EXPECT_EQ(*closed, 1);
  frames(2);
  ASSERT_TRUE(adapter().IsInterstitialReady());  // reloaded after the close
  // An ad is known to be ready here, so its absence can only come from the once-per-run rule. The
  // refused call still reports closed at once, taking the count from 1 to 2.
  policy().ShowInterstitialOnLaunch();
  EXPECT_EQ(*closed, 2);
  frames(2);
  EXPECT_FALSE(screen().fullScreen);
}

TEST_F(AdPolicyTest, AFailedLaunchGateLeavesTheLaunchInterstitialForLater) {
  run({{Constants::showInterstitialOnLaunch, "false"}});
  policy().ShowInterstitialOnLaunch();
  // The flag must be set only when the gates let the launch ad through; setting it on entry would
  // use up the run's only chance.
  EXPECT_FALSE(policy().isShowedOnLaunch);
}

TEST(AdFrequencyGateTest, AsksEveryNthTimeByTheRemoteText) {
  // With "3" the third and sixth occasions ask. "-1" behaves like "1", while "-4" asks on none of
  // the six. "2 " is refused because of its trailing space; read as 2 it would have asked on the
  // second occasion.
  struct Case {
    const char* value;
    std::vector<bool> asks;  // six occasions in a row
  } cases[] = {{"3", {false, false, true, false, false, true}},
               {"1", {true, true, true, true, true, true}},
               {"0", {false, false, false, false, false, false}},
               {"-1", {true, true, true, true, true, true}},
               {"-4", {false, false, false, false, false, false}},
               {"", {false, false, false, false, false, false}},
               {"x", {false, false, false, false, false, false}},
               {"2 ", {false, false, false, false, false, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("N = '") + c.value + "'");
    // The counter belongs to the caller and carries over between the six calls, so each case needs
    // its own, starting from zero.
    int counter = 0;
    std::vector<bool> asks;
    for (int i = 0; i < 6; ++i) asks.push_back(AdFrequencyGate(counter, c.value, "levelcompletionadfrequency"));
    EXPECT_EQ(asks, c.asks);
  }
  int counter = 0;
  // The answers are ignored here because only the counter matters: it goes up on each call even
  // when the text can't be used.
  for (int i = 0; i < 5; ++i) AdFrequencyGate(counter, "", "k");
  EXPECT_EQ(counter, 5);  // empty text stops before the counter is reset
}

TEST_F(AdPolicyTest, TheFrequencyGateReadsItsRemoteKeyAndLogsTextThatIsNotANumber) {
  run({{Constants::levelcompletionadfrequency, "3"}, {Constants::levelfailadfrequency, "often"}});
  // Each key has its own counter, so completed levels don't bring forward the ad for failed ones.
  int completions = 0, fails = 0;
  std::vector<bool> asks;
  for (int i = 0; i < 3; ++i) asks.push_back(AdsManager::PassesFrequencyGate(completions, Constants::levelcompletionadfrequency));
  EXPECT_EQ(asks, (std::vector<bool>{false, false, true}));
  EXPECT_FALSE(AdsManager::PassesFrequencyGate(fails, Constants::levelfailadfrequency));
  EXPECT_EQ(e().log().count("levelfailadfrequency = 'often' is not a whole number"), 1u);
}

TEST_F(AdPolicyTest, ARewardedRequestWithoutConnectionShowsTheNoticeForASecond) {
  run();
  // The connection is cut only after start-up, so the rewarded request is what meets the missing
  // network.
  e().app().forceNetwork(ForcedNetwork::Offline);
  policy().isRewardForCash = true;
  // Switched on first, so that finding it off below shows that ShowReward hid it.
  policy().loadingPanel->setActive(true);
  policy().ShowReward();
  EXPECT_FALSE(policy().loadingPanel->activeSelf());
  EXPECT_TRUE(policy().internetObj->activeSelf());
  EXPECT_FALSE(adapter().rewardedAd);  // no video was requested
  // Unlike a failed video load, which clears the purposes, a missing connection leaves this one
  // set.
  EXPECT_TRUE(policy().isRewardForCash);
  // The checks stand on either side of one second: 59 frames are about 0.98 s, and the two more
  // make 61, about 1.02 s.
  frames(59);
  EXPECT_TRUE(policy().internetObj->activeSelf());
  frames(2);
  EXPECT_FALSE(policy().internetObj->activeSelf());
}

TEST_F(AdPolicyTest, OnlyTheFirstRewardPurposeInOrderIsServedAndCleared) {
  run();
  pages.complete = pages.failed = true;
  AdsManager& a = policy();
  // All four purposes are set together, so the order of the calls below shows their priority:
  // cash, double cash, then skip level. Each call serves one purpose and leaves the rest for the
  // next.
  a.isRewardForCash = a.isRewardForDoubleCash = a.isRewardForSkipLevel = a.isRewardForCar = true;
  a.RewardCallBack();
  EXPECT_EQ(e().prefs().getInt("totalcash", 0), 1000);
  EXPECT_EQ(pages.calls, (std::vector<std::string>{"totalScoretext=1000", "rewardEarnedCash"}));
  EXPECT_FALSE(a.isRewardForCash);
  EXPECT_TRUE(a.isRewardForDoubleCash && a.isRewardForSkipLevel && a.isRewardForCar);
  a.RewardCallBack();
  EXPECT_EQ(pages.calls.back(), "rewardEarnedDoubleCash");
  EXPECT_FALSE(a.isRewardForDoubleCash);
  a.RewardCallBack();
  EXPECT_EQ(pages.calls.back(), "SkipSuccess");
  EXPECT_FALSE(a.isRewardForSkipLevel);
  a.RewardCallBack();  // the car purpose is never served
  EXPECT_TRUE(a.isRewardForCar);
  EXPECT_EQ(pages.calls.size(), 5u);
  // None of these purposes reports the analytics event; the revive test below covers the rewards
  // that do.
  EXPECT_EQ(e().analytics().count("reward_earned"), 0u);
}

TEST_F(AdPolicyTest, ACashRewardThatIsNotAUsableNumberPaysTheBuiltInBonus) {
  // A word, a negative number, one beyond the 32-bit limit of 2147483647, and a fraction: each
  // must be refused whole, so "2.5" does not pay 2.
  for (const char* value : {"lots", "-5000", "99999999999", "2.5"}) {
    SCOPED_TRACE(value);
    restart();
    run({{Constants::rewardCash, value}});
    // A starting balance other than zero shows that the bonus is added to the total rather than
    // replacing it.
    e().prefs().setInt("totalcash", 10);
    policy().isRewardForCash = true;
    policy().RewardCallBack();
    EXPECT_EQ(e().prefs().getInt("totalcash", 0), 10 + Constants::CASHTOEARN) << "never a negative bonus";
    EXPECT_FALSE(policy().isRewardForCash);
    EXPECT_TRUE(logged(std::string("ERROR: rewardCash '") + value + "' is not a whole number"));
  }
}

TEST_F(AdPolicyTest, ARevivePaysThePageThatIsCurrentAndLogsWhichOne) {
  // No reward purpose is set in these cases, so the callback falls through to the open page. In
  // the first row both pages are open and the out-of-time page wins.
  struct Case {
    bool outOfTime, revive;
    const char* call;
    const char* page;
  } cases[] = {{true, true, "OutOfTime.watingtime", "Page_Out_Of_Time"},
               {false, true, "watchvid.watingtime", "Page_Respwan_In_Game"},
               {false, false, nullptr, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page ? c.page : "no page");
    restart();
    run();
    pages.outOfTime = c.outOfTime;
    pages.revive = c.revive;
    policy().RewardCallBack();
    const auto& events = e().analytics().events();
    if (!c.page) {
      EXPECT_TRUE(pages.calls.empty());
      EXPECT_EQ(e().analytics().count("reward_earned"), 0u);
      continue;
    }
    EXPECT_EQ(pages.calls, std::vector<std::string>{c.call});
    // Must stop the test on failure, since back() on an empty event list below would be undefined.
    ASSERT_EQ(e().analytics().count("reward_earned"), 1u);
    EXPECT_EQ(events.back().params.size(), 1u);
    EXPECT_EQ(events.back().params[0].name, "Page");
    EXPECT_EQ(events.back().params[0].value, c.page);
  }
}

TEST_F(AdPolicyTest, TheTopBannerFollowsItsRemoteSwitch) {
  for (const char* on : {"true", "false"}) {
    SCOPED_TRACE(on);
    restart();
    run({{Constants::bannerGoogle, on}});
    policy().ShowBanner();
    // Both banners exist whatever the switch says; it decides only whether the top one becomes
    // visible.
    ASSERT_EQ(screen().banners.size(), 2u);
    EXPECT_EQ(screen().banners[0].visible, std::string(on) == "true");
  }
}

}  // namespace
}  // namespace vt::test
