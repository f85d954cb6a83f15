/*
 * Rebuilds the level row whenever the page is enabled and keeps the level to show centred until
 * the player scrolls. onEnable reads the stored progress, replaces the icons and sets
 * centrePending_; CentreNextLevel, repeated from update, clears it once the icon has a screen
 * rectangle. An icon's press comes back through the static instance to SelectLevel, which shows
 * the loading page and schedules LoadScene.
 */
#include "game/menus/LevelSelection.h"

#include <algorithm>

#include "engine/scene/engine.h"
#include "engine/ui/ui_system.h"
#include "game/menus/LevelIconScript.h"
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

// With 40 levels, 7 unlocked gives 7, while 40 unlocked and 12 last played gives 12. A total of 0
// is raised to 1 because clamp needs an upper bound no lower than its lower one.
int LevelSelection::LevelToShow(int unlocked, int played, int total) {
  const int level = unlocked < total ? unlocked : played;
  return std::clamp(level, 1, std::max(total, 1));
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
    // Walking forward by index reaches all the old icons only while destroy leaves the child list
    // unchanged during the loop.
    for (size_t i = 0; i < row->childCount(); ++i) engine().destroy(*row->child(i));
    for (const std::string& name : scrollItems) engine().resources().instantiate(name, {}, {}, row);
    row->transform().setLocalPosition({0, 0, 0});
    if (auto* scroll = levelsScrollView ? levelsScrollView->getComponent<vt::ScrollView>() : nullptr)
      scroll->movedByPlayer = false;
    centrePending_ = true;  // once the row is live and laid out: this frame's update
    CentreNextLevel();
  }
  if (AdsManager::instance) {
    AdsManager::instance->ShowBanner();
    AdsManager::instance->HideRectangleBanner();
  }
}

void LevelSelection::CentreNextLevel() {
  vt::SceneObject* row = scrollContent.get();
  vt::SceneObject* view = levelsScrollView.get();
  vt::UiSystem* ui = engine().service<vt::UiSystem>();
  if (!row || !ui || !row->activeInHierarchy()) return;
  vt::ScreenRect viewRect;
  if (view) ui->screenRect(*view, viewRect);
  const auto* scroll = view ? view->getComponent<vt::ScrollView>() : nullptr;
  // A row without a ScrollView counts as untouched, so it is centred again whenever its viewport
  // changes.
  const bool untouched = !scroll || !scroll->movedByPlayer;
  const bool moved = viewRect.x0 != centredIn_.x0 || viewRect.x1 != centredIn_.x1 || viewRect.y0 != centredIn_.y0 ||
                     viewRect.y1 != centredIn_.y1;
  // A pending request centres the row even in an unchanged viewport; without one, the viewport
  // must have moved and the player must not have scrolled.
  if (!centrePending_ && !(untouched && moved)) return;
  const int show = LevelToShow(unlockedLevels, levelsPlayed, StaticDataHandler::instance().totalLevels);
  for (size_t i = 0; i < row->childCount(); ++i)
    if (const auto* icon = row->child(i)->getComponent<LevelIconScript>(); icon && icon->levelNo == show) {
      vt::ScreenRect r;
      // Returning here leaves centrePending_ set, so the next update tries again.
      if (!ui->screenRect(*row->child(i), r)) return;  // not under a live canvas yet
      ui->scrollToCentre(*row->child(i));
      centrePending_ = false;
      // Without this record the viewport would keep counting as moved, and an untouched row would
      // be scrolled again in the next update.
      centredIn_ = viewRect;
    }
}

void LevelSelection::update() { CentreNextLevel(); }

void LevelSelection::start() {
  instance = this;
  if (AdsManager::instance) AdsManager::instance->HideRectangleBanner();
}


void LevelSelection::onDestroy() {
  // Another page may have taken over the pointer by now, so only its current holder clears it.
  if (instance == this) instance = nullptr;
}

void LevelSelection::SelectLevel() {
  LoadingPage.setActive(true);
  // LoadScene is scheduled by name, so this string and the name in bind must change together.
  invoke("LoadScene", 1);
  // The gate comes before the null check, so it is evaluated on each choice even with no ads
  // manager.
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
