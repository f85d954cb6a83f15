#include "game/state/LoadingScript.h"

#include "engine/core/engine.h"
#include "game/services/AdsManager.h"
#include "game/state/StaticDataHandler.h"

// The own-apps bottom banner belongs to the cross-promotion, which hooks in here when it exists.

void LoadingScript::onEnable() {
  AdsManager* ads = AdsManager::instance;
  if (!ads) return;
  if (!isInGame) {
    ads->ShowRectangleBanner();
  } else if (engine().prefs().getString(ProgressKeys::kIsFirst, "true") != "true" &&
             StaticDataHandler::instance().SelectedLevel == 1) {
    vt::logLine("ShowRectangleBanner");
    ads->ShowRectangleBanner();
  }
}

void LoadingScript::onDisable() {
  if (AdsManager::instance) AdsManager::instance->HideRectangleBanner();
}
