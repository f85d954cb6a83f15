#include "game/menus/LevelIconScript.h"

#include "engine/core/animator.h"
#include "engine/core/engine.h"
#include "engine/ui/widgets.h"
#include "game/menus/LevelSelection.h"
#include "game/state/StaticDataHandler.h"

void LevelIconScript::bind(vt::Bindings<LevelIconScript>& b) {
  b.method("OnClick", &LevelIconScript::OnClick)
      .method("OnClickAd", &LevelIconScript::OnClickAd)
      .field("levelNo", &LevelIconScript::levelNo)
      .field("levelNoText", &LevelIconScript::levelNoText)
      .field("levelImage", &LevelIconScript::levelImage);
}

LevelIconScript::Look LevelIconScript::LookFor(int level, int unlocked, int played, int total) {
  Look look;
  look.unlocked = level != 0 && unlocked >= level;
  look.marked = unlocked < total ? level == unlocked : level == played;
  return look;
}

void LevelIconScript::onEnable() {
  if (levelNoText) levelNoText->text = std::to_string(levelNo);
  StaticDataHandler& state = StaticDataHandler::instance();
  const Look look = LookFor(levelNo, state.GetUnlockedLevels(), state.GetLevelsPlayed(), state.totalLevels);
  if (look.unlocked)
    if (vt::SceneObject* lock = gameObject().child(1)) lock->setActive(false);
  if (look.marked)
    if (auto* animator = gameObject().getComponent<vt::Animator>()) animator->setEnabled(true);
}

void LevelIconScript::OnClick(int i) {
  StaticDataHandler::instance().SelectedLevel = i;
  if (LevelSelection::instance) LevelSelection::instance->SelectLevel();
}

void LevelIconScript::OnClickAd(const std::string& url) {
  if (!url.empty()) engine().app().openUrl(url);
}
