// The launch scene and the start screen, as a player meets them: how long the launch waits for
// a first interstitial, the counters it clears, and what the start control does with and without
// a connection.
#include "menus_fixture.h"

#include "engine/services/remote_config.h"
#include "game/menus/InitController.h"

namespace vt::test {
namespace {

// Follows the launch scene and then the start screen in game time, through log lines, visible
// objects, preferences and analytics events. Launch tests run frames until the routine logs the
// next scene's name and compare the time with the one the remote delay leads to. Start screen
// tests open the scene, let the remote fetch end and press controls with the network on or off.
// Waiting for the fetch keeps the results from depending on how quickly the frames run.
class LaunchTest : public MenusTest {
 protected:
  // Game time at which the launch asks for the start screen (its routine logs the name), after
  // letting the remote fetch end before the ninth second as a quick network would.
  double startScreenRequestedAt() {
    while (e().time().time() < 1.5) frames(1);
    // The remote configuration wakes about a second in, so at 1.5 s there is a fetch to wait for;
    // earlier there might be none.
    run->services->remoteConfig().waitForFetch();
    while (logged("StartScene") == 0 && e().time().time() < 40) frames(1);
    // -1 means the name was not logged within 40 s, far beyond the longest case of 17, and it
    // matches no expected time.
    return logged("StartScene") ? e().time().time() : -1;
  }
};

TEST_F(LaunchTest, WaitsForTheFirstInterstitialAsLongAsTheRemoteDelaySays) {
  struct Case {
    const char* what;
    std::vector<std::string> knobs;
    nlohmann::json remote;
    bool online;
    const char* line;  // the decision's log line, or nothing
    double at;         // seconds after launch
  };
  // The decision falls at the ninth second. A loaded ad gives 9 + 1 = 10; without one the delay is
  // added: 9 + 8 = 17, 9 + 3 = 12, 9 + 0 = 9. "2.5" counts as 8. If the fetch does not end, the
  // launch goes on at 12 without a decision line.
  const std::vector<Case> cases = {
      {"an ad loaded by the ninth second", {}, {}, true, "AD LOADED", 10},
      {"no ad, the default delay", {"ads.interstitial.fill=0"}, {}, true, "LOADING MORE 8 SEC", 17},
      {"no ad, a remote delay of 3", {"ads.interstitial.fill=0"}, {{"splashinterstitialdelay", "3"}}, true,
       "LOADING MORE 3 SEC", 12},
      {"no ad, a remote delay of 0", {"ads.interstitial.fill=0"}, {{"splashinterstitialdelay", "0"}}, true,
       "LOADING MORE 0 SEC", 9},
      {"a delay that is not a whole number", {"ads.interstitial.fill=0"}, {{"splashinterstitialdelay", "2.5"}}, true,
       "LOADING MORE 8 SEC", 17},
      {"the fetch never ends", {"remote_config.dependency=UnavailableMissing"}, {}, true, nullptr, 12},
      {"no connection: the fetch is skipped", {"ads.interstitial.fill=0"}, {}, false, "LOADING MORE 8 SEC", 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start({}, c.remote, c.knobs, c.online);
    // Time moves in whole frames, so two and a half frames of a sixtieth of a second are allowed
    // either way.
    EXPECT_NEAR(startScreenRequestedAt(), c.at, 2.5 / 60);
    if (c.line) {
      EXPECT_EQ(logged(c.line), 1);
    }
    // Adding up the four possible lines shows that no second decision was logged, and none at all
    // where line is null.
    EXPECT_EQ(logged("AD LOADED") + logged("LOADING MORE 8 SEC") + logged("LOADING MORE 3 SEC") +
                  logged("LOADING MORE 0 SEC"),
              c.line ? 1 : 0);
    EXPECT_GT(untilScene("StartScene", 2), 0);
    run.reset();
  }
}

TEST_F(LaunchTest, ShowsTheLogoThenTheLoadingBar) {
  start();
  frames(1);
  EXPECT_TRUE(active("Canvas/logo"));
  EXPECT_FALSE(active("Canvas/loading"));
  EXPECT_FALSE(active("FirebaseAds"));  // the remote configuration wakes a second in
  e().advance(1.1);
  EXPECT_TRUE(e().find("FirebaseAds"));
  e().advance(2);
  EXPECT_FALSE(active("Canvas/logo"));
  EXPECT_TRUE(active("Canvas/loading"));
}

TEST_F(LaunchTest, ClearsTheCountsOfLevelsOneToFifteenOnly) {
  start();
  PreferenceStore& p = e().prefs();
  // The counts are stored before the first frame, because that frame clears them. Levels 15 and 16
  // sit on either side of the limit.
  p.setInt("Mode_1Theme_1Level_15Failed", 3);
  p.setInt("Mode_1Theme_1Level_16Failed", 4);
  p.setInt("Mode_1Theme_1Level_3Save_1", 2);
  p.setInt("Mode_1Theme_1Level_3Save_2", 5);
  p.setInt("Mode_2Theme_5Level_1Save_5", 6);
  frames(1);
  // The default of -1 tells a count set to 0 from a key that is missing.
  EXPECT_EQ(p.getInt("Mode_1Theme_1Level_15Failed", -1), 0);
  EXPECT_EQ(p.getInt("Mode_1Theme_1Level_16Failed", -1), 4);
  EXPECT_EQ(p.getInt("Mode_1Theme_1Level_3Save_1", -1), 0);
  EXPECT_EQ(p.getInt("Mode_1Theme_1Level_3Save_2", -1), 5);  // save point 2 of theme 1 carries over
  EXPECT_EQ(p.getInt("Mode_2Theme_5Level_1Save_5", -1), 0);
}

TEST(SplashDelay, ReadsWholeSecondsAndFallsBackToEight) {
  ScopedLog log;
  // Digits from 0 to 60 are taken as they stand. A sign, a space, a fraction or 61 gives 8, and so
  // does 99999999999, which is too large for a 32-bit int and must not wrap into the range.
  const std::pair<const char*, int> cases[] = {{"", 8},   {"8", 8},   {"3", 3},    {"0", 0},  {"60", 60},
                                               {"61", 8}, {"-1", 8},  {"2.5", 8},  {"3 ", 8}, {" 3", 8},
                                               {"abc", 8}, {"99999999999", 8}, {"+3", 8}};
  for (const auto& [text, seconds] : cases) EXPECT_EQ(InitController::SplashDelay(text), seconds) << '"' << text << '"';
}

class StartScreenTest : public MenusTest {
 protected:
  void open(const nlohmann::json& remote, bool online) {
    start("StartScene", remote, {}, online);
    frames(2);
    // The frames before this let the scene start its fetch; the two after it let the screen act on
    // the values.
    run->services->remoteConfig().waitForFetch();
    frames(2);
  }
};

TEST_F(StartScreenTest, StartGoesOnToTheDailyRewardWhenOnline) {
  open({}, true);
  EXPECT_TRUE(active("Canvas/StartPanel"));
  EXPECT_FALSE(active("Canvas/LoadingPage"));
  ASSERT_TRUE(press("Canvas/StartPanel/StartBtn"));
  // No frame has run since the press, so the loading page must come up within the press itself.
  EXPECT_TRUE(active("Canvas/LoadingPage"));
  EXPECT_GT(untilScene("DailyReward", 1), 0);
  EXPECT_TRUE(analyticsHas("game_start"));
}

TEST_F(StartScreenTest, WithoutAConnectionTheNoConnectionPageOffersRetryAndExit) {
  open({}, false);
  ASSERT_TRUE(press("Canvas/StartPanel/StartBtn"));
  // Five frames give an unwanted scene change time to happen before the scene is checked.
  frames(5);
  EXPECT_EQ(e().scenes().activeScene(), "StartScene");
  EXPECT_TRUE(active("Canvas/NoInternetPanel"));
  EXPECT_FALSE(active("Canvas/StartPanel"));
  EXPECT_FALSE(active("Canvas/LoadingPage"));
  EXPECT_FALSE(analyticsHas("game_start"));

  e().app().forceNetwork(ForcedNetwork::Online);  // the player switches the network on
  // Retry goes on to the daily reward by itself, without a second press on Start.
  ASSERT_TRUE(press("Canvas/NoInternetPanel/RetryBtn"));
  EXPECT_GT(untilScene("DailyReward", 1), 0);
}

TEST_F(StartScreenTest, ExitQuitsAndIsCounted) {
  open({}, false);
  ASSERT_TRUE(press("Canvas/StartPanel/StartBtn"));
  ASSERT_TRUE(press("Canvas/NoInternetPanel/ExitBtn"));
  // The quit is just a request here, so the engine is still there to be asked about the analytics
  // event.
  EXPECT_TRUE(e().app().quitRequested());
  EXPECT_TRUE(analyticsHas("no_internet_exit"));
}

TEST_F(StartScreenTest, WhenNoConnectionIsRequiredStartGoesOnOffline) {
  // Opened online, because without a connection the fetch is skipped and the value "false" would
  // not arrive.
  open({{"nointernetExit", "false"}}, true);
  e().app().forceNetwork(ForcedNetwork::Offline);  // the connection drops after the fetch
  ASSERT_TRUE(press("Canvas/StartPanel/StartBtn"));
  EXPECT_GT(untilScene("DailyReward", 1), 0);
  EXPECT_TRUE(analyticsHas("game_start"));
}

TEST_F(StartScreenTest, PrivacyLinksOpenThePolicyPage) {
  open({}, true);
  ASSERT_TRUE(press("Canvas/StartPanel/PrivacyBtn"));
  EXPECT_TRUE(active("Canvas/PrivacyPanel"));
  ASSERT_TRUE(press("Canvas/PrivacyPanel/PolicyBtn"));
  ASSERT_TRUE(press("Canvas/PrivacyPanel/TermsBtn"));
  ASSERT_EQ(e().app().openedUrls().size(), 2u);
  // Both buttons lead to the same page, so the addresses are compared with each other.
  EXPECT_EQ(e().app().openedUrls()[0], e().app().openedUrls()[1]);
  // rfind() with position 0 looks at the start alone, so 0 means that the address begins with this
  // scheme.
  EXPECT_EQ(e().app().openedUrls()[0].rfind("https://", 0), 0u);
  ASSERT_TRUE(press("Canvas/PrivacyPanel/CloseBtn"));
  EXPECT_TRUE(active("Canvas/StartPanel"));
}

}  // namespace
}  // namespace vt::test
