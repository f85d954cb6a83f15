/*
 * Switches two ad slots as the loading page is enabled and disabled, and does nothing while
 * AdsManager::instance is null.
 */
#include "game/services/LoadingScript.h"

#include "engine/scene/engine.h"
#include "game/services/AdsManager.h"
#include "game/state/StaticDataHandler.h"

void LoadingScript::onEnable() {
  AdsManager* ads = AdsManager::instance;
  if (!ads) return;
  // In the level, a missing kIsFirst reads as "true" and shows no rectangle; a stored "false" with
  // SelectedLevel 1 does.
  if (!isInGame) {
    ads->ShowRectangleBanner();
  } else if (engine().prefs().getString(ProgressKeys::kIsFirst, "true") != "true" &&
             StaticDataHandler::instance().SelectedLevel == 1) {
    vt::logLine("ShowRectangleBanner");
    ads->ShowRectangleBanner();
  }
  ads->HideOurAppBottomBanner();
}

void LoadingScript::onDisable() {
  AdsManager* ads = AdsManager::instance;
  if (!ads) return;
  ads->HideRectangleBanner();
  if (isInGame) ads->HideOurAppBottomBanner();
  else ads->ShowOurAppBottomBanner();
}
