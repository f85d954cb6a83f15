#include "game/menus/LevelSelection.h"

#include "engine/scene/engine.h"
#include "game/menus/ShowroomRoute.h"
#include "game/services/AdsManager.h"
#include "game/services/Constants.h"
#include "game/state/StaticDataHandler.h"

LevelSelection* LevelSelection::instance = nullptr;

void LevelSelection::bind(vt::Bindings<LevelSelection>& b) {
  b.method("SelectLevel", &LevelSelection::SelectLevel)
      .method("LoadScene", &LevelSelection::LoadScene)
      .method("Back_OnClick", &LevelSelection::Back_OnClick)
      .field("LoadingPage", &LevelSelection::LoadingPage)
      .field("ThemePage", &LevelSelection::ThemePage)
      .field("MenuPage", &LevelSelection::MenuPage)
      .field("levelsScrollView", &LevelSelection::levelsScrollView)
      .field("scrollContent", &LevelSelection::scrollContent)
      .field("scrollItems", &LevelSelection::scrollItems)
      .field("unlockedLevels", &LevelSelection::unlockedLevels)
      .field("levelsPlayed", &LevelSelection::levelsPlayed);
}

bool LevelSelection::ScrollPosition(int played, float& x) {
  // Steps measured on the 40-icon row; they are not a formula.
  static constexpr float kSteps[] = {3924.6f,   3255.755f,  2377.836f,  1493.214f,  622.1911f, -259.8815f,
                                     -1131.444f, -2019.657f, -2891.506f, -3764.839f, -3942.545f};
  if (played < 0) return false;
  x = kSteps[std::min(played / 4, 10)];
  return true;
}

void LevelSelection::onEnable() {
  // The icons built below call back through this; a press in the very frame the page opens
  // must find it too.
  instance = this;
  StaticDataHandler& state = StaticDataHandler::instance();
  unlockedLevels = state.GetUnlockedLevels();
  levelsPlayed = state.GetLevelsPlayed();
  vt::SceneObject* row = scrollContent.get();
  if (row) {
    for (size_t i = 0; i < row->childCount(); ++i) engine().destroy(*row->child(i));
    for (const std::string& name : scrollItems) engine().resources().instantiate(name, {}, {}, row);
    float x = 0;
    if (ScrollPosition(levelsPlayed, x)) row->transform().setLocalPosition({x, 0, 0});
  }
  if (AdsManager::instance) {
    AdsManager::instance->ShowBanner();
    AdsManager::instance->HideRectangleBanner();
  }
}

void LevelSelection::start() {
  instance = this;
  if (AdsManager::instance) AdsManager::instance->HideRectangleBanner();
}


void LevelSelection::onDestroy() {
  if (instance == this) instance = nullptr;
}

void LevelSelection::SelectLevel() {
  LoadingPage.setActive(true);
  invoke("LoadScene", 1);
  if (AdsManager::PassesFrequencyGate(StaticDataHandler::instance().levelSelectionAdFreq,
                                      Constants::levelselectionadfrequency) &&
      AdsManager::instance)
    AdsManager::instance->ShowInterstitialOnLevelSelection();
}

void LevelSelection::LoadScene() { engine().scenes().loadSceneAsync(ShowroomRoute::next(engine(), false)); }

void LevelSelection::Back_OnClick() {
  gameObject().setActive(false);
  ThemePage.setActive(true);
}
