#pragma once
// The single entry point through which the game asks for ads: interstitials at named moments
// behind their remote switches, the two banners, rewarded videos after a connection check, and
// the routing of an earned reward to the page that asked for it. Starts the ad adapter.
// Lives on a scene object that survives scene loads, with its three overlays as children.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"
#include "engine/scene/scene_object.h"
#include "game/services/GoogleAdDetails.h"

// A static event of parameterless callbacks, added and removed one at a time.
class InterstitialClosedEvent {
 public:
  using Token = uint64_t;
  Token add(std::function<void()> callback);
  void remove(Token token);
  // Calls every callback subscribed when the raise began; one may unsubscribe itself meanwhile.
  void raise();
  size_t size() const { return callbacks_.size(); }
  void clear() { callbacks_.clear(); }

 private:
  std::vector<std::pair<Token, std::function<void()>>> callbacks_;
  Token next_ = 1;
};

namespace vt {
class PictureDownloads;
}

class AdsManager : public vt::Behaviour {
  VT_BEHAVIOUR(AdsManager)

 public:
  static AdsManager* instance;
  static AdsManager* adsManager;
  static InterstitialClosedEvent OnInterstitialClosedEvent;

  bool isRewardForCar = false;
  bool isRewardForCash = false;
  bool isRewardForDoubleCash = false;
  bool isRewardForSkipLevel = false;
  GoogleAdDetails googleAdDetails;
  vt::SceneObject* loadingPanel = nullptr;
  vt::SceneObject* internetObj = nullptr;
  vt::SceneObject* intLoadingPage = nullptr;
  bool isShowedOnLaunch = false;

  static void bind(vt::Bindings<AdsManager>& b);

  // What an earned rewarded video pays. A request names exactly one purpose: a flag left set by
  // an earlier video that was closed unearned must not pay instead of the one asked for now.
  enum class RewardPurpose { Revive, Cash, DoubleCash, SkipLevel };
  void setRewardPurpose(RewardPurpose purpose);
  // The pending rewarded video: once the video asked for has loaded, show it and lift the loading
  // overlay. Every screen that asks for videos runs this each frame.
  void ShowLoadedRewardedVideo();

  // Interstitials: each ends in exactly one OnInterstitialClosed.
  void ShowAdMobInterstitial();
  void ShowInterstitial();
  void ShowInterstitialOnLaunch();
  void ShowInterstitialOnLevelSelection();
  void ShowInterstitialOnLevelResult();
  void ShowInterstitialOnPause();
  void ShowInterstitialOnExit();
  void ShowInterstitialInGame();
  void ShowInterstitialCoinsRevive();
  void ShowRewardInterstitial();
  void AddToShow();
  void RequestAdMobInterstitial();
  void OnInterstitialClosed();

  // The frequency gate with N read from `remoteKey`; the counter is a StaticDataHandler field.
  static bool PassesFrequencyGate(int& counter, const char* remoteKey);

  void ShowBanner();
  void HideBanner();
  void ShowRectangleBanner();
  void HideRectangleBanner();

  void ShowReward();
  void ShowAdMobReward();
  void RequestAdMobReward();
  void LoadRewards();
  void Off();
  bool CheckInternet() const;
  void RewardCallBack();
  // The coins of the cash reward: remote "rewardCash", or Constants::CASHTOEARN (with a log line
  // when `log`) when it is not a whole number from 0 to a million.
  static int RewardCashAmount(bool log);

  // The rating prompt's two forwarding operations.
  void ShowRate();
  void HideRate();

  // ---- The cross-promotion of our own apps (AdsManagerOurApps.cpp) ----
  vt::ObjectRef ourAd, adButton;
  std::string appName, appLink;
  vt::ObjectRef ourAdBanner, adButtonBanner;
  std::string appNameBan, appLinkBan;
  vt::ObjectRef ourAdBottomBanner, adButtonBottomBanner;
  std::string appNameBottomBan, appLinkBottomBan;
  bool isBannerShowed = false;
  bool ourInterstitialOffered = false;  // the main menu's full-screen slot had its chance this run
  struct PromoSlot;  // what tells the three slots apart

  void ShowOurAppInterstitial();
  void ShowOurAppBanner();
  vt::Routine ShowBannerOur();
  void ShowOurAppBottomBanner();
  void HideOurAppBottomBanner();
  vt::Routine setOurAppInterstitialImage(std::string url);
  vt::Routine setImageBanner(std::string url);
  vt::Routine setImageBottomBanner(std::string url);
  void CloseOurAppInterstitial();
  void CloseOurAppBanner();
  void CloseOurAppBottomBanner();
  void OurInterstitialOnClick();
  void OurBannerOnClick();
  void OurBottomBannerOnClick();
  void StoreClickedApps(const std::string& name);
  std::string getOurApp();
  std::string getOurAppBanners();
  std::string getOurAppBottomBanners();
  std::string getClickedIcons(const std::string& type);

  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  // A video asked for on a screen that is gone is dropped: its overlay lifted, its purpose
  // cleared, and a late load never shown on (or paid to) the next screen.
  void dropRewardedRequest();
  int sceneHandle_ = -1;
  static bool Remote(const char* key);
  void setOverlay(vt::SceneObject* overlay, bool on);
  void moment(const char* key);

  static void bindOurApps(vt::Bindings<AdsManager>& b);
  void showSlot(const PromoSlot& slot);
  vt::Routine installPicture(const PromoSlot& slot, std::string url);
  void clickSlot(const PromoSlot& slot);
  std::shared_ptr<vt::PictureDownloads> pictures_;
};
