/*
 * Decides whether an ad is shown and passes on what follows from it. An interstitial request runs
 * through remote switches to the Google adapter; a refused one raises the closing event at once,
 * so a caller can wait for that event either way. A rewarded video takes longer: the purpose is
 * set, the video is requested, ShowLoadedRewardedVideo puts it on screen once loaded, and
 * RewardCallBack pays according to the purpose flags. The object outlives its scene, so a change
 * of scene has to drop an open request along with its purpose.
 */
#include "game/state/Coins.h"
#include "game/services/AdsManager.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "engine/audio/audio_system.h"
#include "engine/scene/engine.h"
#include "game/services/AdFrequencyGate.h"
#include "game/services/AdPageLinks.h"
#include "game/services/Constants.h"
#include "game/services/FirebaseManager.h"
#include "game/services/GoogleAdsManager.h"
#include "game/services/MenuLinks.h"
#include "game/state/StaticDataHandler.h"

AdsManager* AdsManager::instance = nullptr;
AdsManager* AdsManager::adsManager = nullptr;
InterstitialClosedEvent AdsManager::OnInterstitialClosedEvent;

InterstitialClosedEvent::Token InterstitialClosedEvent::add(std::function<void()> callback) {
  callbacks_.emplace_back(next_, std::move(callback));
  return next_++;
}

void InterstitialClosedEvent::remove(Token token) {
  std::erase_if(callbacks_, [&](const auto& c) { return c.first == token; });
}

void InterstitialClosedEvent::raise() {
  // Callbacks may subscribe or unsubscribe while the event runs, so the loop walks a copy. One
  // removed during the pass is still called in it; one added waits for the next closing.
  auto now = callbacks_;
  for (auto& [token, callback] : now)
    if (callback) callback();
}

void AdsManager::bind(vt::Bindings<AdsManager>& b) {
  b.method("ShowInterstitial", &AdsManager::ShowInterstitial)
      .method("ShowInterstitialOnLaunch", &AdsManager::ShowInterstitialOnLaunch)
      .method("ShowInterstitialOnLevelSelection", &AdsManager::ShowInterstitialOnLevelSelection)
      .method("ShowInterstitialOnLevelResult", &AdsManager::ShowInterstitialOnLevelResult)
      .method("ShowInterstitialOnPause", &AdsManager::ShowInterstitialOnPause)
      .method("ShowInterstitialOnExit", &AdsManager::ShowInterstitialOnExit)
      .method("ShowInterstitialInGame", &AdsManager::ShowInterstitialInGame)
      .method("ShowInterstitialCoinsRevive", &AdsManager::ShowInterstitialCoinsRevive)
      .method("ShowRewardInterstitial", &AdsManager::ShowRewardInterstitial)
      .method("AddToShow", &AdsManager::AddToShow)
      .method("RequestAdMobInterstitial", &AdsManager::RequestAdMobInterstitial)
      .method("ShowBanner", &AdsManager::ShowBanner)
      .method("HideBanner", &AdsManager::HideBanner)
      .method("ShowRectangleBanner", &AdsManager::ShowRectangleBanner)
      .method("HideRectangleBanner", &AdsManager::HideRectangleBanner)
      .method("ShowReward", &AdsManager::ShowReward)
      .method("LoadRewards", &AdsManager::LoadRewards)
      .method("Off", &AdsManager::Off)
      .method("ShowRate", &AdsManager::ShowRate)
      .method("HideRate", &AdsManager::HideRate);
  bindOurApps(b);
}

void AdsManager::start() {
  instance = adsManager = this;
  engine().dontDestroyOnLoad(gameObject());
  // The adapter's Instance has to be set before this start() runs, since nothing here tries again
  // later.
  if (GoogleAdsManager::Instance) GoogleAdsManager::Instance->InIt(googleAdDetails);
  else vt::logLine("GoogleAdsManager has not started; no ads this run");
  vt::setGlobalVolume(engine(), 0.5f);
}

void AdsManager::update() {
  const int handle = engine().scenes().activeHandle();
  if (handle == sceneHandle_) return;
  // A negative handle means no scene has been seen yet, so the first one is only recorded. A later
  // change, say from 3 to 4, drops the request of the screen that went away.
  if (sceneHandle_ >= 0) dropRewardedRequest();
  sceneHandle_ = handle;
}

void AdsManager::dropRewardedRequest() {
  GoogleAdsManager* adapter = GoogleAdsManager::Instance;
  // The flags stay as they are in this case, because RewardCallBack still needs them when the
  // running video ends.
  if (adapter && !adapter->DropRewardedAd()) return;  // on screen: it ends by itself
  // A revive sets no flag, so a pending one is recognised by the loading panel alone. This decides
  // only about the log line; the reset below runs regardless.
  const bool covered = loadingPanel && loadingPanel->activeSelf();
  if (covered || isRewardForCash || isRewardForDoubleCash || isRewardForSkipLevel)
    vt::logLine("the screen that asked for a rewarded video is gone: the request is dropped");
  setOverlay(loadingPanel, false);
  setRewardPurpose(RewardPurpose::Revive);
}

// Leaves at most one flag set. Revive sets none, and RewardCallBack treats that as its last case.
void AdsManager::setRewardPurpose(RewardPurpose purpose) {
  isRewardForCar = false;
  isRewardForCash = purpose == RewardPurpose::Cash;
  isRewardForDoubleCash = purpose == RewardPurpose::DoubleCash;
  isRewardForSkipLevel = purpose == RewardPurpose::SkipLevel;
}

void AdsManager::ShowLoadedRewardedVideo() {
  GoogleAdsManager* adapter = GoogleAdsManager::Instance;
  if (!adapter || !adapter->isRewardedAd) return;
  adapter->ShowRewardedAd();
  // One loaded video is shown once; the cleared flag also lets LoadRewards request the next.
  adapter->isRewardedAd = false;
  setOverlay(loadingPanel, false);
}

void AdsManager::onDestroy() {
  // A pointer is cleared only by the object it points to: if a newer AdsManager has taken over,
  // the end of the older one leaves it and the subscribers alone.
  if (instance == this) instance = nullptr;
  if (adsManager == this) {
    adsManager = nullptr;
    OnInterstitialClosedEvent.clear();  // nobody can raise it any more
  }
}

bool AdsManager::Remote(const char* key) {
  return FirebaseManager::instance && FirebaseManager::instance->IsFirebaseValueTrue(key);
}

void AdsManager::setOverlay(vt::SceneObject* overlay, bool on) {
  if (overlay) overlay->setActive(on);
}

// ---- Interstitials ----------------------------------------------------------------------------

void AdsManager::ShowAdMobInterstitial() {
  vt::logLine("0000000000 ShowAdMobInterstitial");
  GoogleAdsManager* adapter = GoogleAdsManager::Instance;
  // Needs the switch, an adapter and a ready ad. Otherwise the closing is reported now, or a
  // caller waiting for it would wait forever.
  if (Remote(Constants::interstitialGoogle) && adapter && adapter->IsInterstitialReady()) adapter->ShowInterstitial();
  else OnInterstitialClosed();
}

void AdsManager::ShowInterstitial() {
  const std::string master = FirebaseManager::instance ? FirebaseManager::instance->GetFirebaseValue(Constants::showInterstitial) : "";
  vt::logLine("1111111111111 interstitialFireRemote" + master);
  if (master == "true") ShowAdMobInterstitial();
  else OnInterstitialClosed();
}

void AdsManager::ShowInterstitialOnLaunch() {
  if (!isShowedOnLaunch && Remote(Constants::showInterstitial) && Remote(Constants::showInterstitialOnLaunch)) {
    // Set before the ad is tried, so an ad that is not ready uses up the launch too. A call
    // refused by the switches leaves the flag alone, and a later call may still show one.
    isShowedOnLaunch = true;
    ShowAdMobInterstitial();
  } else {
    OnInterstitialClosed();
  }
}

// A moment passes its own switch here, then showInterstitial, then interstitialGoogle and the
// ready test. The first refusal reports the closing, and just once.
void AdsManager::moment(const char* key) {
  if (Remote(key)) ShowInterstitial();
  else OnInterstitialClosed();
}

void AdsManager::ShowInterstitialOnLevelSelection() { moment(Constants::interstitialOnLevelSelection); }
void AdsManager::ShowInterstitialOnLevelResult() { moment(Constants::interstitialOnLevelResult); }
void AdsManager::ShowInterstitialOnPause() { moment(Constants::interstitialonPause); }
void AdsManager::ShowInterstitialOnExit() { moment(Constants::exitflaginterstitial); }
void AdsManager::ShowInterstitialInGame() { moment(Constants::interstitialingame); }
void AdsManager::ShowInterstitialCoinsRevive() { moment(Constants::showInterstitialOnRevive); }

void AdsManager::ShowRewardInterstitial() {
  const std::string master = FirebaseManager::instance ? FirebaseManager::instance->GetFirebaseValue(Constants::showInterstitial) : "";
  vt::logLine("1111111111111 interstitialFireRemote" + master);
  if (master == "true") ShowAdMobInterstitial();
  else OnInterstitialClosed();
}

// Skips the showInterstitial switch; interstitialGoogle and the ready test still apply.
void AdsManager::AddToShow() { ShowAdMobInterstitial(); }

void AdsManager::RequestAdMobInterstitial() {
  if (GoogleAdsManager::Instance) GoogleAdsManager::Instance->RequestInterstitial();
}

void AdsManager::OnInterstitialClosed() {
  // Listeners run before the overlay goes: a paid revive brings up its waiting page in here, so
  // one cover replaces the other without a gap.
  OnInterstitialClosedEvent.raise();
  setOverlay(intLoadingPage, false);
}

bool AdsManager::PassesFrequencyGate(int& counter, const char* remoteKey) {
  const std::string value = FirebaseManager::instance ? FirebaseManager::instance->GetFirebaseValue(remoteKey) : "";
  return AdFrequencyGate(counter, value, remoteKey);
}

// ---- Banners ----------------------------------------------------------------------------------

void AdsManager::ShowBanner() {
  if (Remote(Constants::bannerGoogle) && GoogleAdsManager::Instance) GoogleAdsManager::Instance->ShowBanner();
}
// Hiding asks no remote switch, so a banner already up can go even after bannerGoogle has been
// turned off.
void AdsManager::HideBanner() {
  if (GoogleAdsManager::Instance) GoogleAdsManager::Instance->HideBanner();
}
void AdsManager::ShowRectangleBanner() {
  if (GoogleAdsManager::Instance) GoogleAdsManager::Instance->ShowRecBanner();
}
void AdsManager::HideRectangleBanner() {
  if (GoogleAdsManager::Instance) GoogleAdsManager::Instance->HideRecBanner();
}

// ---- Rewarded videos --------------------------------------------------------------------------

void AdsManager::ShowReward() {
  if (CheckInternet()) {
    ShowAdMobReward();
    return;
  }
  // Offline no video is requested, so the loading panel gives way to a notice that Off removes
  // after one second.
  setOverlay(loadingPanel, false);
  setOverlay(internetObj, true);
  invoke("Off", 1.0);
}

void AdsManager::ShowAdMobReward() {
  if (GoogleAdsManager::Instance) GoogleAdsManager::Instance->CreateAndLoadRewardedAd();
}
void AdsManager::RequestAdMobReward() {
  if (GoogleAdsManager::Instance) GoogleAdsManager::Instance->CreateAndLoadRewardedAd();
}
void AdsManager::LoadRewards() {
  if (GoogleAdsManager::Instance && !GoogleAdsManager::Instance->isRewardedAd) RequestAdMobReward();
}
void AdsManager::Off() { setOverlay(internetObj, false); }
bool AdsManager::CheckInternet() const { return engine().app().online(); }

void AdsManager::RewardCallBack() {
  AdPageLinks* pages = engine().service<AdPageLinks>();
  if (isRewardForCash) {
    // Paid before the page is looked for, so the cash arrives even when no complete page is there.
    const int cash = RewardCashAmount(true);
    const int balance = game::addCoins(engine().prefs(), cash, game::CoinReason::VideoReward);
    if (pages && pages->hasCompletePage()) {
      pages->completeSetTotalScoreText(std::to_string(balance));
      pages->completeRewardEarnedCash();
    }
    isRewardForCash = false;
  } else if (isRewardForDoubleCash) {
    // Cleared only after the page's calls: SetCash reads it to show the doubled amount.
    if (pages && pages->hasCompletePage()) {
      pages->completeSetCash();
      pages->completeRewardEarnedDoubleCash();
    }
    isRewardForDoubleCash = false;
  } else if (isRewardForSkipLevel) {
    if (pages && pages->hasFailedPage()) pages->failedSkipSuccess();
    isRewardForSkipLevel = false;
  } else if (isRewardForCar) {
    // No reward for cars exists; the flag stays as it is.
  } else {
    std::string page;
    // With no flag set the video was for a revive. The out-of-time page is asked first and wins if
    // both are present; watchvid_Page clears that page's pointer when it is shown.
    if (pages && pages->hasOutOfTimePage()) {
      pages->outOfTimeWatingtime();
      page = "Page_Out_Of_Time";
    } else if (pages && pages->hasRevivePage()) {
      vt::logLine("watingtime");
      pages->reviveWatingtime();
      page = "Page_Respwan_In_Game";
    } else {
      // No page took the reward, so no reward_earned event is logged.
      return;
    }
    engine().analytics().logEvent("reward_earned", {{"Page", page}});
  }
}

int AdsManager::RewardCashAmount(bool log) {
  const std::string text = FirebaseManager::instance ? FirebaseManager::instance->GetFirebaseValue(Constants::rewardCash) : "";
  int cash = 0;
  // from_chars takes no leading space or plus sign and stops at the first character that does not
  // fit, so the end has to be tested: "500" pays 500, while "12a" stops after 12 and falls back to
  // the built-in amount, as do "-5" and "1000001". The limits 0 and 1000000 themselves pass.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), cash);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || cash < 0 || cash > 1'000'000) {
    // Outside input: the player who watched the video still gets the built-in bonus, never a
    // negative one.
    if (log)
      vt::logError("rewardCash '" + text + "' is not a whole number from 0 to 1000000; paying the built-in " +
                   std::to_string(Constants::CASHTOEARN));
    return Constants::CASHTOEARN;
  }
  return cash;
}

void AdsManager::ShowRate() {
  if (RatePrompt::current) RatePrompt::current->ShowRate(false);
}
void AdsManager::HideRate() {
  if (RatePrompt::current) RatePrompt::current->CloseRatePanel();
}
