/*
 * Runs the offer's countdown each time it is enabled, then asks for the rewarded interstitial.
 * Close ends the offer by closing the page that holds it, found through the page statics. With no
 * ads manager the countdown ends in Close directly.
 */
#include "game/pages/RewardInterstitial.h"

#include "engine/scene/engine.h"
#include "engine/ui/widgets.h"
#include "game/pages/OutOfTime_Page.h"
#include "game/pages/PageLinks.h"
#include "game/pages/PageSupport.h"
#include "game/pages/watchvid_Page.h"
#include "game/services/GoogleAdsManager.h"

using namespace game::pages;

RewardInterstitial* RewardInterstitial::instance = nullptr;

void RewardInterstitial::bind(vt::Bindings<RewardInterstitial>& b) {
  b.method("Close", &RewardInterstitial::Close)
      .routine("StartRewardAdTimer", &RewardInterstitial::StartRewardAdTimer)
      .field("timerTxt", &RewardInterstitial::timerTxt);
}

void RewardInterstitial::onEnable() {
  instance = this;
  startRoutine("StartRewardAdTimer");
}

void RewardInterstitial::awake() { installPageLinks(engine()); }

void RewardInterstitial::onDestroy() {
  if (instance == this) instance = nullptr;
}

vt::Routine RewardInterstitial::StartRewardAdTimer() {
  int value = 5;
  // The number drops before it is shown, so the player sees 4, 3, 2, 1, 0, each for one second:
  // five seconds in all.
  while (value > 0) {
    --value;
    setText(timerTxt, std::to_string(value));
    co_await vt::waitSeconds(1);
  }
  setText(timerTxt, "");
  showLoadingPanel(true);
  if (GoogleAdsManager::Instance) {
    GoogleAdsManager::Instance->ShowRewardedInterstitialAd();
  } else {
    vt::logLine("no ads this run: the offer closes");
    Close();
  }
}

void RewardInterstitial::Close() {
  if (!isActiveAndEnabled()) {
    vt::logLine("the rewarded-interstitial offer is not shown: Close does nothing");
    return;
  }
  if (GoogleAdsManager::Instance) GoogleAdsManager::Instance->isRewardedAd = false;
  // The revive page is tried first; OutOfTime_Page clears this static when it opens, so its own
  // close is reached.
  if (watchvid_Page::insti) watchvid_Page::insti->closebtn();
  else if (OutOfTime_Page::insti) OutOfTime_Page::insti->close_OutOfTime();
}
