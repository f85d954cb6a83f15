/*
 * Loads, shows and replaces the ads of several formats and turns the SDK's events into flags and
 * game callbacks. InIt has to come before the requests, since they read the identifiers it stores.
 * Events come back through a Handoff, which runs the follow-up on the main thread, where a used ad
 * can be dropped and the next one requested. Two shared flags, isOtherAdShowing and
 * isShowingAppOpenAd, hold the app-open ad back while another ad is up. Rewarded videos are not
 * part of the first requests; CreateAndLoadRewardedAd asks for each one.
 */
#include "game/services/GoogleAdsManager.h"

#include "engine/scene/engine.h"
#include "engine/services/ads_simulator.h"
#include "game/services/AdPageLinks.h"
#include "game/services/AdsManager.h"
#include "game/services/BehaviourRef.h"
#include "game/services/Constants.h"
#include "game/services/FirebaseManager.h"

using vt::ads::AdEvents;
using vt::ads::AdPosition;
using vt::ads::AdSize;

GoogleAdsManager* GoogleAdsManager::Instance = nullptr;
std::atomic<bool> GoogleAdsManager::isOtherAdShowing{false};

// Copied by value into the event callbacks. It carries the adapter's id, and the adapter is looked
// up when the work runs, not when it is queued. The SDK and engine are plain pointers: the first
// must be alive when an event fires, the second when the queued work runs. The SDK pointer is not
// tested here, so a Handoff may only be used in a run that has an SDK.
struct GoogleAdsManager::Handoff {
  vt::ads::AdsSimulator* sdk;
  vt::Engine* engine;
  uint64_t id;
  template <class F>
  void operator()(F work) const {
    // The closure is mutable because work may move out of its own captures, as the load callbacks
    // do with the ad they pass on.
    sdk->executeInUpdate([e = engine, self = id, work = std::move(work)]() mutable {
      if (auto* m = liveBehaviour<GoogleAdsManager>(*e, self)) work(*m);
    });
  }
};

namespace {
// May be null, so callers test the result before asking for a page.
AdPageLinks* pages(vt::Engine& e) { return e.service<AdPageLinks>(); }
std::string paidLine(const std::string& what, const vt::ads::AdValue& v) {
  return what + " (currency: " + v.currencyCode + ", value: " + std::to_string(v.value);
}
}  // namespace

void GoogleAdsManager::bind(vt::Bindings<GoogleAdsManager>& b) {
  b.method("RequestRewardInterstitalAd", &GoogleAdsManager::RequestRewardInterstitalAd)
      .method("ShowRewardedAd", &GoogleAdsManager::ShowRewardedAd)
      .method("ShowRewardedInterstitialAd", &GoogleAdsManager::ShowRewardedInterstitialAd)
      .method("ShowAppOpenAd", &GoogleAdsManager::ShowAppOpenAd);
}

GoogleAdsManager::Handoff GoogleAdsManager::handoff() const { return {sdk(), &engine(), id()}; }
vt::ads::AdsSimulator* GoogleAdsManager::sdk() const { return engine().service<vt::ads::AdsSimulator>(); }

void GoogleAdsManager::start() {
  // Until this runs, Instance is null and code that reaches the adapter through it has to cope
  // with that.
  Instance = this;
  engine().dontDestroyOnLoad(gameObject());
}

void GoogleAdsManager::onDestroy() {
  // Dropping the ads guarantees none of their events runs on the SDK thread after this.
  interstitial.reset();
  rewardedAd.reset();
  bannerView.reset();
  rectangleBanner.reset();
  rewardedInterstitialAd.reset();
  appOpenAd.reset();
  // Cleared only if it still points here, so an adapter that has since taken the place stays
  // reachable.
  if (Instance == this) Instance = nullptr;
  // This flag is static and outlives the adapter. Left true by an ad that was up at that moment,
  // it would go on blocking the app-open ad.
  isOtherAdShowing = false;
}

void GoogleAdsManager::hideLoadingPanel() {
  // Does nothing when the policy object is gone or has no panel, so event handlers can call it
  // without checks of their own.
  if (AdsManager::adsManager && AdsManager::adsManager->loadingPanel) AdsManager::adsManager->loadingPanel->setActive(false);
}

void GoogleAdsManager::clearRewardPurposes() {
  if (!AdsManager::adsManager) return;
  AdsManager& a = *AdsManager::adsManager;
  a.isRewardForCar = a.isRewardForCash = a.isRewardForDoubleCash = a.isRewardForSkipLevel = false;
}

void GoogleAdsManager::closeRewardInterstitialOffer() {
  if (AdPageLinks* p = pages(engine()); p && p->hasRewardInterstitial()) p->rewardInterstitialClose();
}

void GoogleAdsManager::InIt(const GoogleAdDetails& details) {
  // Stored before anything else, because the requests take their ad unit identifiers from this
  // copy.
  googleAdDetails = details;
  vt::ads::AdsSimulator* s = sdk();
  if (!s) {
    vt::logLine("no ads SDK in this run; ads stay off");
    return;
  }
  s->setiOSAppPauseOnBackground(true);
  s->setRequestConfiguration({vt::ads::TagForChildDirectedTreatment::Unspecified});
  // The first requests wait for the SDK's initialization callback and then run together in one
  // piece of main-thread work. The top banner is requested with isShow false, so it loads hidden.
  s->initialize([h = handoff()] {
    h([](GoogleAdsManager& m) {
      m.RequestInterstitial();
      m.RequestAndLoadAppOpenAd();
      m.RequestBanner(AdSize::banner(), AdPosition::Top, false);
      m.RequestRectangleBanner(AdSize::mediumRectangle(), AdPosition::BottomRight);
      m.RequestRewardInterstitalAd();
    });
  });
}

// ---- Interstitial -----------------------------------------------------------------------------

void GoogleAdsManager::RequestInterstitial() {
  vt::ads::AdsSimulator* s = sdk();
  if (!s) return;
  // Destroys the old ad before the new one is constructed; a plain assignment would construct the
  // new one while the old one still existed.
  interstitial.reset();
  interstitial = std::make_unique<vt::ads::InterstitialAd>(*s, googleAdDetails.interstitialAdId.android);
  const Handoff h = handoff();
  AdEvents ev;
  ev.loaded = [h] {
    h([](GoogleAdsManager&) {
      isOtherAdShowing = false;
      vt::logLine("OnAdLoaded ");
    });
  };
  ev.failedToLoad = [h](const std::string& message) {
    h([message](GoogleAdsManager& m) {
      vt::logLine("OnAdFailedToLoad - " + message);
      isOtherAdShowing = false;
      m.hideLoadingPanel();
    });
  };
  ev.opened = [h] {
    // Written at once on the SDK thread rather than with the queued work, so a focus change that
    // comes before the queue is run already finds the app-open ad blocked.
    isOtherAdShowing = true;
    h([](GoogleAdsManager& m) {
      m.hideLoadingPanel();
      vt::logLine("OnAdOpening - ");
    });
  };
  ev.closed = [h] {
    // Queued rather than done in place: RequestInterstitial destroys the very ad that raised this
    // event, which must not happen inside that ad's own callback. The banner hidden by
    // ShowInterstitial comes back here, the policy is told, and the flag is released last.
    h([](GoogleAdsManager& m) {
      if (AdsManager::adsManager) {
        AdsManager::adsManager->ShowBanner();
        AdsManager::adsManager->OnInterstitialClosed();
      }
      m.RequestInterstitial();
      isOtherAdShowing = false;
      vt::logLine("OnAdClosed - ");
    });
  };
  // An interstitial that cannot be shown (another ad holds the screen) still ends in its closed
  // signal, or a page waiting for it, such as the coin revive, would wait for ever.
  ev.failedToShow = [h](const std::string& message) {
    h([message](GoogleAdsManager& m) {
      vt::logLine("OnAdFailedToShow - " + message);
      isOtherAdShowing = false;
      if (AdsManager::adsManager) {
        AdsManager::adsManager->ShowBanner();
        AdsManager::adsManager->OnInterstitialClosed();
      }
      m.RequestInterstitial();
    });
  };
  // Events are attached before loading starts, so the outcome of the load cannot arrive while
  // there is no handler.
  interstitial->setEvents(std::move(ev));
  interstitial->loadAd(CreateAdRequest());
}

// No ad object, as before InIt or in a run without an SDK, counts as not ready.
bool GoogleAdsManager::IsInterstitialReady() const { return interstitial && interstitial->isLoaded(); }

void GoogleAdsManager::ShowInterstitial() {
  if (IsInterstitialReady()) {
    // The banner is hidden for the time of the ad; both the closed and the failedToShow handlers
    // bring it back.
    if (AdsManager::adsManager) AdsManager::adsManager->HideBanner();
    interstitial->show();
  } else if (AdsManager::adsManager) {
    // With nothing to show, the closed signal is given at once, so a caller waiting for it goes on
    // as if an ad had come and gone.
    AdsManager::adsManager->OnInterstitialClosed();
  }
}

// ---- Banners ----------------------------------------------------------------------------------

void GoogleAdsManager::RequestBanner(AdSize adSize, AdPosition adPosition, bool isShow) {
  vt::ads::AdsSimulator* s = sdk();
  if (!s) return;
  bannerView.reset();
  bannerView = std::make_unique<vt::ads::BannerView>(*s, googleAdDetails.bannerAdId.android, adSize, adPosition);
  AdEvents ev;
  // The banner handlers only log and touch no adapter state, so they capture nothing and run
  // without a Handoff.
  ev.loaded = [] { vt::logLine("HandAdLoded  BAnner evnt recivd"); };
  ev.failedToLoad = [](const std::string& m) {
    vt::logLine("0000000000 BAnner HandleFailedToReceiveAd event received with message: " + m);
  };
  ev.opened = [] { vt::logLine("HandleAdOpened  BAnner event received"); };
  ev.closed = [] { vt::logLine("0000000000 BAnner HandleAdClosed event received"); };
  bannerView->setEvents(std::move(ev));
  bannerView->loadAd(CreateAdRequest());
  // Loading starts in either case; isShow only decides whether the view is visible. InIt passes
  // false to load ahead, ShowBanner passes true when it has no view yet.
  if (isShow) bannerView->show();
  else bannerView->hide();
}

void GoogleAdsManager::ShowBanner() {
  if (bannerView) bannerView->show();
  else RequestBanner(AdSize::banner(), AdPosition::Top, true);
}

void GoogleAdsManager::HideBanner() {
  if (bannerView) bannerView->hide();
}

void GoogleAdsManager::RequestRectangleBanner(AdSize adSize, AdPosition adPosition) {
  vt::ads::AdsSimulator* s = sdk();
  if (!s) return;
  rectangleBanner.reset();
  rectangleBanner = std::make_unique<vt::ads::BannerView>(*s, googleAdDetails.recbannerAdId.android, adSize, adPosition);
  AdEvents ev;
  ev.loaded = [] { vt::logLine("HandAdLoded Rec Banner evnt recivd"); };
  ev.failedToLoad = [](const std::string& m) {
    vt::logLine("0000000000 Banner Rec HandleFailedToReceiveAd event received with message: " + m);
  };
  ev.opened = [] { vt::logLine("HandleAdOpened Rec Banner event received"); };
  ev.closed = [] { vt::logLine("0000000000 Rec Banner HandleAdClosed event received"); };
  rectangleBanner->setEvents(std::move(ev));
  rectangleBanner->loadAd(CreateAdRequest());
  // A newly requested rectangle always starts hidden; ShowRecBanner reveals a view that already
  // exists.
  rectangleBanner->hide();
}

void GoogleAdsManager::ShowRecBanner() {
  if (rectangleBanner) rectangleBanner->show();
  else RequestRectangleBanner(AdSize::mediumRectangle(), AdPosition::BottomRight);
}

void GoogleAdsManager::HideRecBanner() {
  if (rectangleBanner) rectangleBanner->hide();
}

// ---- Rewarded video ---------------------------------------------------------------------------

void GoogleAdsManager::CreateAndLoadRewardedAd() {
  vt::ads::AdsSimulator* s = sdk();
  if (!s) return;
  // A new request replaces the previous video; the old object and its events go with it.
  rewardedAd = std::make_unique<vt::ads::RewardedAd>(*s, googleAdDetails.rewardVideoAdId.android);
  // Each video gets its own single retry. failedToShow sets this before showing again, so a second
  // failure of the same video does not start a third try.
  rewardedShowRetried_ = false;
  const Handoff h = handoff();
  AdEvents ev;
  ev.loaded = [h] {
    h([](GoogleAdsManager& m) {
      // Changed on the main thread only, which is why this flag, unlike isRewarded, can be a plain
      // bool.
      m.isRewardedAd = true;
      isOtherAdShowing = false;
    });
  };
  ev.failedToLoad = [h](const std::string& message) {
    h([message](GoogleAdsManager& m) {
      m.isRewardedAd = false;
      m.clearRewardPurposes();
      isOtherAdShowing = false;
      // No video will come: the page that asked must not stay under the loading overlay.
      m.hideLoadingPanel();
      vt::logLine("rewarded video failed to load: " + message);
    });
  };
  ev.opened = [h] {
    isOtherAdShowing = true;
    h([](GoogleAdsManager&) { vt::logLine("0000000000 HandleRewardedAdOpening event received"); });
  };
  ev.failedToShow = [h](const std::string& message) {
    h([message](GoogleAdsManager& m) {
      if (!m.rewardedShowRetried_) {
        m.rewardedShowRetried_ = true;
        m.ShowRewardedAd();
      }
      isOtherAdShowing = false;
      m.clearRewardPurposes();
      m.hideLoadingPanel();
      vt::logLine("0000000000 HandleRewardedAdFailedToShow event received with message: " + message);
    });
  };
  ev.earnedReward = [h](const vt::ads::Reward&) {
    h([](GoogleAdsManager& m) {
      // The purpose flags are left as they are here, while RewardedInterstitialEarned clears them
      // before it makes the same RewardCallBack call.
      m.isRewarded = true;
      if (AdsManager::adsManager) AdsManager::adsManager->RewardCallBack();
      m.hideLoadingPanel();
    });
  };
  ev.closed = [h] {
    h([](GoogleAdsManager& m) {
      // The object itself stays in rewardedAd after closing; the next CreateAndLoadRewardedAd or
      // DropRewardedAd removes it. No new video is requested here.
      m.isRewarded = false;
      m.isRewardedAd = false;
      isOtherAdShowing = false;
      m.hideLoadingPanel();
      if (AdsManager::adsManager) AdsManager::adsManager->ShowBanner();
      vt::logLine("0000000000 HandleRewardedAdClosed event received");
    });
  };
  rewardedAd->setEvents(std::move(ev));
  rewardedAd->loadAd(CreateAdRequest());
}

void GoogleAdsManager::ShowRewardedAd() {
  if (rewardedAd && rewardedAd->isLoaded()) rewardedAd->show();
}

bool GoogleAdsManager::DropRewardedAd() {
  // isOtherAdShowing is shared with the interstitial, so a held video is also kept while an
  // interstitial is up. With no video held, the call succeeds whatever the flag says.
  if (rewardedAd && isOtherAdShowing) return false;
  rewardedAd.reset();
  isRewardedAd = false;
  return true;
}

// ---- Rewarded interstitial --------------------------------------------------------------------

void GoogleAdsManager::RequestRewardInterstitalAd() {
  vt::ads::AdsSimulator* s = sdk();
  if (!s) return;
  vt::logLine("rewardedInterstitialAd RequestRewardedInterstitial");
  // The ad object is delivered by the callback instead of being built here, and a null pointer
  // means the load failed. A failure also closes the offer page, as there is nothing to offer.
  vt::ads::RewardedInterstitialAd::load(
      *s, googleAdDetails.rewardInterstitialAdId.android, CreateAdRequest(),
      [h = handoff()](std::shared_ptr<vt::ads::RewardedInterstitialAd> ad, const std::string& error) {
        h([ad = std::move(ad), error](GoogleAdsManager& m) mutable {
          m.isRewarded = false;
          if (!ad) {
            vt::logLine("rewardedInterstitialAdd, error: " + error);
            m.closeRewardInterstitialOffer();
            return;
          }
          m.isShowingAppOpenAd = false;
          // Logged before the move below, which leaves ad empty.
          vt::logLine("rewardedInterstitialAd " + ad->toString());
          m.rewardedInterstitialAd = std::move(ad);
          // Must follow the assignment above, because it attaches the events through the
          // rewardedInterstitialAd member without a null test.
          m.RegisterRewardedInterstitialEvents();
        });
      });
}

void GoogleAdsManager::RegisterRewardedInterstitialEvents() {
  const Handoff h = handoff();
  AdEvents ev;
  // These handlers capture this only to write atomic flags directly on the SDK thread; the rest
  // goes through the Handoff by id. The direct writes depend on onDestroy dropping the ad before
  // the adapter is gone.
  ev.failedToShow = [this, h](const std::string& message) {
    isShowingAppOpenAd = false;
    h([message](GoogleAdsManager& m) {
      vt::logLine("rewardedInterstitialAd present failed, error: " + message);
      m.rewardedInterstitialAd.reset();
      m.isRewarded = false;
      m.closeRewardInterstitialOffer();
    });
  };
  ev.opened = [this, h] {
    isShowingAppOpenAd = true;
    h([](GoogleAdsManager&) { vt::logLine("rewardedInterstitialAd presented."); });
  };
  ev.closed = [h] {
    h([](GoogleAdsManager& m) {
      m.isShowingAppOpenAd = false;
      if (m.rewardedInterstitialAd) {
        m.rewardedInterstitialAd.reset();
        // Asks for a replacement one second after the shown ad is dropped. The string has to stay
        // the same as the name registered in bind.
        m.invoke("RequestRewardInterstitalAd", 1.0);
      }
      if (!m.isRewarded) m.closeRewardInterstitialOffer();
      vt::logLine("rewardedInterstitialAd HandleAdDidDismiss.");
    });
  };
  ev.paid = [this, h](const vt::ads::AdValue& value) {
    isRewarded = true;
    h([value](GoogleAdsManager&) {
      vt::logLine(paidLine("rewardedInterstitialAd received a paid event.", value));
      vt::logLine("rewardedInterstitialAd ad has received a paid event.");
    });
  };
  rewardedInterstitialAd->setEvents(std::move(ev));
}

void GoogleAdsManager::ShowRewardedInterstitialAd() {
  if (rewardedInterstitialAd) {
    hideLoadingPanel();
    // The reward arrives through this callback, not through the registered events, and is handed
    // over to the main thread before the game is told.
    rewardedInterstitialAd->show([h = handoff()](const vt::ads::Reward& reward) {
      h([reward](GoogleAdsManager& m) { m.RewardedInterstitialEarned(reward); });
    });
    isShowingAppOpenAd = true;
    return;
  }
  // With no ad to show, the revive and out-of-time pages are closed instead. Each is tested on its
  // own, so both close if both exist.
  AdPageLinks* p = pages(engine());
  if (!p) return;
  if (p->hasRevivePage()) p->reviveClosebtn();
  if (p->hasOutOfTimePage()) p->outOfTimeClose();
}

void GoogleAdsManager::RewardedInterstitialEarned(const vt::ads::Reward& reward) {
  isRewarded = true;
  vt::logLine("rewardedInterstitialAd : userEarnedRewardCallback  " + reward.toString());
  // Has to come before RewardCallBack: a purpose left set by an earlier video request would
  // otherwise still be set when the callback runs.
  clearRewardPurposes();  // routed as a revive
  if (AdsManager::adsManager) AdsManager::adsManager->RewardCallBack();
  hideLoadingPanel();
}

// ---- App-open ad ------------------------------------------------------------------------------

void GoogleAdsManager::RequestAndLoadAppOpenAd() {
  vt::ads::AdsSimulator* s = sdk();
  if (!s) return;
  // A failed load only logs and leaves appOpenAd as it was; a successful one replaces it. The ad
  // is not shown on arrival but waits for ShowAppOpenAd.
  vt::ads::AppOpenAd::load(*s, googleAdDetails.appOpenAd.android, vt::ads::ScreenOrientation::LandscapeLeft,
                           CreateAdRequest(),
                           [h = handoff()](std::shared_ptr<vt::ads::AppOpenAd> ad, const std::string& error) {
                             h([ad = std::move(ad), error](GoogleAdsManager& m) mutable {
                               if (!ad) {
                                 vt::logLine("AppOpenAd load failed, error: " + error);
                                 return;
                               }
                               vt::logLine("AppOpenAd loaded. Please background the app and return.");
                               m.appOpenAd = std::move(ad);
                             });
                           });
}

void GoogleAdsManager::onApplicationFocus(bool focused) {
  vt::logLine(std::string("App State changed to : ") + (focused ? "Foreground" : "Background"));
  if (!focused) return;
  // The remote switch is read on each return to the foreground, so a changed value counts from the
  // next return. Without a FirebaseManager no app-open ad is shown.
  if (FirebaseManager::instance && FirebaseManager::instance->IsFirebaseValueTrue(Constants::enableAppOpenAd) &&
      Instance)
    Instance->ShowAppOpenAd();
}

void GoogleAdsManager::ShowAppOpenAd() {
  vt::logLine(std::string("isOtherAdShowing ") + (isOtherAdShowing ? "True" : "False"));
  // The first flag covers interstitials and rewarded videos, the second app-open ads and rewarded
  // interstitials. Returning from a rewarded video whose opened event has set isOtherAdShowing,
  // for example, ends here.
  if (isOtherAdShowing || isShowingAppOpenAd || !appOpenAd) return;
  // Attached just before showing, so the opened, closed and failure events of this show all find
  // their handlers.
  RegisterAppOpenEvents();
  appOpenAd->show();
}

void GoogleAdsManager::RegisterAppOpenEvents() {
  const Handoff h = handoff();
  AdEvents ev;
  ev.closed = [this, h] {
    // Cleared at once on the SDK thread, ahead of the queued work. That work then drops the used
    // ad and loads the next one, ready for a later return to the foreground.
    isShowingAppOpenAd = false;
    h([](GoogleAdsManager& m) {
      vt::logLine("AppOpenAd dismissed.");
      if (m.appOpenAd) {
        m.appOpenAd.reset();
        m.RequestAndLoadAppOpenAd();
      }
    });
  };
  ev.failedToShow = [this, h](const std::string& message) {
    isShowingAppOpenAd = false;
    h([message](GoogleAdsManager& m) {
      vt::logLine("AppOpenAd present failed, error: " + message);
      m.appOpenAd.reset();
    });
  };
  ev.opened = [this, h] {
    isShowingAppOpenAd = true;
    h([](GoogleAdsManager&) { vt::logLine("AppOpenAd presented."); });
  };
  ev.impression = [h] { h([](GoogleAdsManager&) { vt::logLine("AppOpenAd recorded an impression."); }); };
  ev.paid = [h](const vt::ads::AdValue& value) {
    h([value](GoogleAdsManager&) { vt::logLine(paidLine("AppOpenAd received a paid event.", value)); });
  };
  appOpenAd->setEvents(std::move(ev));
}
