/*
 * Ties the promotions to the object being enabled; the once-only flag sits on AdsManager, so
 * re-enabling this object offers no second interstitial.
 */
#include "game/menus/OurAppsSlots.h"

#include "game/services/AdsManager.h"

void OurAppsSlots::onEnable() {
  AdsManager* ads = AdsManager::instance;
  if (!ads) return;
  if (banner) ads->ShowOurAppBanner();
  if (interstitial && !ads->ourInterstitialOffered) {
    ads->ourInterstitialOffered = true;
    ads->ShowOurAppInterstitial();
  }
}

void OurAppsSlots::onDisable() {
  if (banner && AdsManager::instance) AdsManager::instance->CloseOurAppBanner();
}
