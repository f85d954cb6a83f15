/*
 * Handles the three ways off the mode page. Both modes store their choice in the preferences under
 * one key, 0 for career and 1 for free. Career and close then swap pages within the scene, while
 * free mode loads another scene.
 */
#include "game/menus/ThemeSelection.h"

#include "engine/scene/engine.h"
#include "game/menus/MenuScript.h"
#include "game/menus/ShowroomRoute.h"
#include "game/services/AdsManager.h"
#include "game/state/StaticDataHandler.h"

void ThemeSelection::bind(vt::Bindings<ThemeSelection>& b) {
  b.method("CareerMode", &ThemeSelection::CareerMode)
      .method("FreeMode", &ThemeSelection::FreeMode)
      .method("closeBtn", &ThemeSelection::closeBtn)
      .field("levelSelectionPage", &ThemeSelection::levelSelectionPage)
      .field("MENUPAGE", &ThemeSelection::MENUPAGE);
}

void ThemeSelection::CareerMode() {
  vt::logLine("CareerMode");
  engine().prefs().setInt(ProgressKeys::kFreemode, 0);
  levelSelectionPage.setActive(true);
  gameObject().setActive(false);
}

void ThemeSelection::FreeMode() {
  vt::logLine("FreeMode");
  engine().prefs().setInt(ProgressKeys::kFreemode, 1);
  // The flag is static, so it outlives this page when the scene changes.
  MenuScript::to_theme_page = true;
  engine().scenes().loadScene(ShowroomRoute::next(engine(), true));
  if (AdsManager::instance) AdsManager::instance->ShowInterstitial();
}

void ThemeSelection::closeBtn() {
  MENUPAGE.setActive(true);
  gameObject().setActive(false);
}

