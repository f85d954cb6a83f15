// The ad network adapter: what it loads at start-up, failures that are not retried, reloads
// after a close, rewarded videos for polling pages, and the flags that keep an app-open ad from
// following another full-screen ad.
#include "game/services/Constants.h"
#include "game_services_fixture.h"

namespace vt::test {
namespace {

using nlohmann::json;

class AdAdapterTest : public GameServicesTest {
 protected:
  // What a polling page does once a requested video has loaded.
  void pollAndShow() {
    ASSERT_TRUE(adapter().isRewardedAd);
    adapter().ShowRewardedAd();
    adapter().isRewardedAd = false;
    policy().loadingPanel->setActive(false);
  }
};

TEST_F(AdAdapterTest, StartUpLoadsEveryFormatButTheRewardedVideoWithBannersHidden) {
  run();
  EXPECT_TRUE(adapter().IsInterstitialReady());
  EXPECT_TRUE(adapter().appOpenAd);
  EXPECT_TRUE(adapter().rewardedInterstitialAd);
  EXPECT_FALSE(adapter().rewardedAd);
  auto banners = screen().banners;
  ASSERT_EQ(banners.size(), 2u);
  EXPECT_TRUE(banners[0].loaded && !banners[0].visible);
  EXPECT_EQ(banners[1].position, ads::AdPosition::BottomRight);
  EXPECT_FALSE(banners[1].visible);
  EXPECT_EQ(banners[0].unitId, services->settings().getString("ad_units.banner.android"));
}

TEST_F(AdAdapterTest, AFailedInterstitialStaysUnreadyUntilRequestedAgain) {
  ServiceSettings s = testSettings();
  s.set("ads.interstitial.fill", "0");
  run(json::object(), s);
  EXPECT_FALSE(adapter().IsInterstitialReady());
  EXPECT_TRUE(logged("OnAdFailedToLoad - No fill."));
  frames(120);
  EXPECT_FALSE(adapter().IsInterstitialReady());
  services->ads().setBehaviour(ads::AdFormat::Interstitial, {});
  adapter().RequestInterstitial();
  frames();
  EXPECT_TRUE(adapter().IsInterstitialReady());
}

TEST_F(AdAdapterTest, AnInterstitialThatCannotShowStillSendsOneClosedSignal) {
  for (const char* how : {"screen taken", "show error"}) {
    restart();
    ServiceSettings s = testSettings();
    if (std::string(how) == "show error") s.set("ads.interstitial.show_error", "Internal error.");
    run(json::object(), s);
    ASSERT_TRUE(adapter().IsInterstitialReady()) << how;
    if (std::string(how) == "screen taken") {
      e().setFocus(false);  // a return from the background puts the app-open ad on screen
      e().setFocus(true);
      frames();
      ASSERT_TRUE(screen().fullScreen) << how;
    }
    int* closed = countClosed();
    adapter().ShowInterstitial();
    frames(3);
    EXPECT_EQ(*closed, 1) << how;
    EXPECT_TRUE(logged("OnAdFailedToShow - ")) << how;
    EXPECT_FALSE(GoogleAdsManager::isOtherAdShowing && !screen().fullScreen) << how;
  }
}

TEST_F(AdAdapterTest, NoAppOpenAdFollowsAnInterstitialButOneShowsOnAPlainReturn) {
  run();
  ASSERT_TRUE(adapter().appOpenAd);
  adapter().ShowInterstitial();
  frames(2);
  EXPECT_TRUE(GoogleAdsManager::isOtherAdShowing);
  frames(61);  // the interstitial closes; the app comes back to the foreground
  EXPECT_FALSE(screen().fullScreen);
  EXPECT_TRUE(logged("isOtherAdShowing True"));
  EXPECT_FALSE(GoogleAdsManager::isOtherAdShowing);
  frames();
  EXPECT_TRUE(adapter().IsInterstitialReady());  // reloaded at once

  e().setFocus(false);
  e().setFocus(true);
  frames();
  ASSERT_TRUE(screen().fullScreen);
  EXPECT_EQ(screen().fullScreen->format, ads::AdFormat::AppOpen);
  EXPECT_TRUE(adapter().isShowingAppOpenAd);
  frames(61);  // its own return to the foreground shows no second app-open ad
  EXPECT_FALSE(screen().fullScreen);
  EXPECT_FALSE(adapter().isShowingAppOpenAd);
  frames();
  EXPECT_TRUE(adapter().appOpenAd);  // the next one, loaded after the dismissal
}

TEST_F(AdAdapterTest, TheAppOpenAdFollowsItsRemoteSwitch) {
  run({{Constants::enableAppOpenAd, "True"}});
  e().setFocus(false);
  e().setFocus(true);
  frames();
  EXPECT_FALSE(screen().fullScreen);
}

TEST_F(AdAdapterTest, ARewardedVideoWaitsForAPollingPageAndPaysOnce) {
  run();
  pages.complete = true;
  policy().isRewardForCash = true;
  policy().ShowReward();
  frames();
  pollAndShow();
  frames(2);
  EXPECT_TRUE(GoogleAdsManager::isOtherAdShowing);
  frames(70);
  EXPECT_EQ(e().prefs().getInt("totalcash", 0), 1000);
  EXPECT_FALSE(adapter().isRewardedAd);
  EXPECT_FALSE(adapter().isRewarded);  // cleared by the close
  EXPECT_FALSE(GoogleAdsManager::isOtherAdShowing);
  EXPECT_TRUE(screen().banners[0].visible);  // the top banner comes back after the video
}

TEST_F(AdAdapterTest, AVideoThatFailsToShowIsTriedOnceMoreAndPaysAsARevive) {
  for (int failures : {1, -1}) {
    SCOPED_TRACE(failures);
    restart();
    ServiceSettings s = testSettings();
    s.set("ads.rewarded.show_error", "Ad failed to show.");
    s.set("ads.rewarded.show_failures", std::to_string(failures));
    run(json::object(), s);
    pages.revive = true;
    policy().isRewardForSkipLevel = true;
    policy().ShowReward();
    frames();
    pollAndShow();
    frames(80);
    if (failures == 1) {
      EXPECT_EQ(pages.calls, std::vector<std::string>{"watchvid.watingtime"});
      EXPECT_EQ(e().analytics().count("reward_earned"), 1u);
    } else {
      // A show that always fails is not tried again and again.
      EXPECT_EQ(e().log().count("HandleRewardedAdFailedToShow"), 2u);
      EXPECT_TRUE(pages.calls.empty());
    }
    EXPECT_FALSE(policy().isRewardForSkipLevel);
  }
}

TEST_F(AdAdapterTest, AFailedVideoLoadClearsEveryRewardPurpose) {
  ServiceSettings s = testSettings();
  s.set("ads.rewarded.fill", "0");
  run(json::object(), s);
  policy().isRewardForDoubleCash = true;
  policy().ShowReward();
  frames();
  EXPECT_FALSE(adapter().isRewardedAd);
  EXPECT_FALSE(policy().isRewardForDoubleCash);
}

TEST_F(AdAdapterTest, ShowBannerMakesOneBannerWhenThereIsNoneAndOnlyShowsItAfterwards) {
  ServiceSettings s = testSettings();
  s.set("ads.init_latency", "100");  // the SDK is still starting
  run(json::object(), s);
  adapter().ShowBanner();
  adapter().ShowBanner();
  ASSERT_EQ(screen().banners.size(), 1u);
  EXPECT_TRUE(screen().banners[0].visible);
  adapter().ShowRecBanner();
  ASSERT_EQ(screen().banners.size(), 2u);
  EXPECT_FALSE(screen().banners[1].visible);  // a new rectangle starts hidden
  adapter().ShowRecBanner();
  EXPECT_TRUE(screen().banners[1].visible);
}

TEST_F(AdAdapterTest, APaidRewardedInterstitialWithoutARewardKeepsTheOfferOpen) {
  for (const char* reward : {"unearned", "earned"}) {
    SCOPED_TRACE(reward);
    restart();
    ServiceSettings s = testSettings();
    s.set("ads.rewarded_interstitial.reward", reward);
    run(json::object(), s);
    pages.offer = pages.outOfTime = true;
    adapter().ShowRewardedInterstitialAd();
    frames(80);
    EXPECT_EQ(std::count(pages.calls.begin(), pages.calls.end(), "RewardInterstitial.Close"), 0);
    EXPECT_EQ(std::string(reward) == "earned", e().analytics().count("reward_earned") == 1);
    EXPECT_FALSE(adapter().rewardedInterstitialAd);
    frames(61);  // reloaded a second after the dismissal
    EXPECT_TRUE(adapter().rewardedInterstitialAd);
  }
}

TEST_F(AdAdapterTest, WithoutARewardedInterstitialThePagesClose) {
  ServiceSettings s = testSettings();
  s.set("ads.rewarded_interstitial.fill", "0");
  run(json::object(), s);
  pages.revive = pages.outOfTime = pages.offer = true;
  pages.calls.clear();
  adapter().ShowRewardedInterstitialAd();
  EXPECT_EQ(pages.calls, (std::vector<std::string>{"closebtn", "close_OutOfTime"}));
}

}  // namespace
}  // namespace vt::test
