#pragma once
// The only component that talks to the ads SDK. Owns one ad object per format, loads them with
// the identifiers of a GoogleAdDetails record, shows and hides them when the ad placement policy
// asks, and turns the SDK's events into flag changes and calls back into the game. Shows the
// app-open ad by itself when the app returns to the foreground.
//
// Threads: SDK events arrive on the SDK's thread. Three flags are written there at once (atomics);
// every other piece of work is queued to the main thread with the SDK's executor and names this
// adapter by id, so work left behind by a destroyed adapter is dropped.
#include <atomic>
#include <memory>

#include "engine/scene/behaviour.h"
#include "engine/services/ads_objects.h"
#include "game/services/GoogleAdDetails.h"

namespace vt::ads {
class AdsSimulator;
}

class GoogleAdsManager : public vt::Behaviour {
  VT_BEHAVIOUR(GoogleAdsManager)

 public:
  static GoogleAdsManager* Instance;
  // An interstitial or a rewarded video is on screen; blocks the app-open ad.
  static std::atomic<bool> isOtherAdShowing;

  GoogleAdDetails googleAdDetails;
  std::unique_ptr<vt::ads::InterstitialAd> interstitial;
  std::shared_ptr<vt::ads::RewardedInterstitialAd> rewardedInterstitialAd;
  std::shared_ptr<vt::ads::AppOpenAd> appOpenAd;
  std::unique_ptr<vt::ads::RewardedAd> rewardedAd;
  bool isRewardedAd = false;  // a requested video has loaded and waits for a polling page
  std::unique_ptr<vt::ads::BannerView> bannerView;
  std::unique_ptr<vt::ads::BannerView> rectangleBanner;
  std::atomic<bool> isRewarded{false};
  std::atomic<bool> isShowingAppOpenAd{false};

  static void bind(vt::Bindings<GoogleAdsManager>& b);

  void InIt(const GoogleAdDetails& details);
  vt::ads::AdRequest CreateAdRequest() const { return {}; }
  void RequestInterstitial();
  bool IsInterstitialReady() const;
  void ShowInterstitial();
  void RequestBanner(vt::ads::AdSize adSize, vt::ads::AdPosition adPosition, bool isShow);
  void ShowBanner();
  void HideBanner();
  void RequestRectangleBanner(vt::ads::AdSize adSize, vt::ads::AdPosition adPosition);
  void ShowRecBanner();
  void HideRecBanner();
  void CreateAndLoadRewardedAd();
  void ShowRewardedAd();
  // Forgets the rewarded video asked for, loaded or still loading, so its events never arrive;
  // false (and nothing changes) while it is on screen.
  bool DropRewardedAd();
  void RequestRewardInterstitalAd();
  void ShowRewardedInterstitialAd();
  void RequestAndLoadAppOpenAd();
  void ShowAppOpenAd();

  void start() override;
  void onApplicationFocus(bool focused) override;
  void onDestroy() override;

 private:
  // Hands SDK-thread work to the main thread, where it runs on this adapter if it still exists.
  struct Handoff;
  Handoff handoff() const;
  vt::ads::AdsSimulator* sdk() const;
  void hideLoadingPanel();
  void clearRewardPurposes();
  void closeRewardInterstitialOffer();
  void RegisterRewardedInterstitialEvents();
  void RegisterAppOpenEvents();
  void RewardedInterstitialEarned(const vt::ads::Reward& reward);

  // A video whose show failed is tried once more, not again and again.
  bool rewardedShowRetried_ = false;
};
