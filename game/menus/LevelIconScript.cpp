/*
 * Dresses a level icon from the stored progress when it is enabled, and passes its press on to the
 * level page. LookFor turns the progress numbers into three flags without touching the scene, and
 * onEnable applies them to the icon's children and widgets. A press stores the level in
 * StaticDataHandler before it calls LevelSelection, so the choice is in place when the page starts
 * to leave.
 */
#include "game/menus/LevelIconScript.h"

#include "engine/scene/animator.h"
#include "engine/scene/engine.h"
#include "engine/ui/widgets.h"
#include "game/menus/LevelSelection.h"
#include "game/state/RunRecords.h"
#include "game/state/StaticDataHandler.h"

void LevelIconScript::bind(vt::Bindings<LevelIconScript>& b) {
  b.method("OnClick", &LevelIconScript::OnClick)
      .method("OnClickAd", &LevelIconScript::OnClickAd)
      .field("levelNo", &LevelIconScript::levelNo)
      .field("levelNoText", &LevelIconScript::levelNoText)
      .field("levelImage", &LevelIconScript::levelImage)
      .field("lockedColor", &LevelIconScript::lockedColor)
      .field("openColor", &LevelIconScript::openColor)
      .field("nextColor", &LevelIconScript::nextColor);
}

// With 40 levels and 7 unlocked, icons 1 to 6 are played, 7 is marked and 8 onwards are locked.
// Once all 40 are unlocked the mark moves to the level last played, say 12.
LevelIconScript::Look LevelIconScript::LookFor(int level, int unlocked, int played, int total) {
  Look look;
  look.unlocked = level != 0 && unlocked >= level;
  look.marked = unlocked < total ? level == unlocked : level == played;
  look.played = level != 0 && level < unlocked;
  return look;
}

void LevelIconScript::onEnable() {
  if (levelNoText) levelNoText->text = std::to_string(levelNo);
  StaticDataHandler& state = StaticDataHandler::instance();
  const Look look = LookFor(levelNo, state.GetUnlockedLevels(), state.GetLevelsPlayed(), state.totalLevels);
  // The badge is only hidden and the animator only switched on, with no step back to the locked
  // look; this suits icons that LevelSelection builds afresh whenever its page is shown.
  if (look.unlocked)
    if (vt::SceneObject* lock = gameObject().child(1)) lock->setActive(false);
  if (look.marked)
    if (auto* animator = gameObject().getComponent<vt::Animator>()) animator->setEnabled(true);
  if (levelNo == 0) return;  // not a level: the item keeps its look and its press
  if (auto* button = gameObject().getComponent<vt::Button>()) button->interactable = look.unlocked;
  if (auto* face = gameObject().getComponent<vt::Image>())
    face->color = !look.unlocked ? lockedColor : look.marked ? nextColor : openColor;
  if (vt::SceneObject* played = gameObject().findChild("Played")) played->setActive(look.played);
  // A locked level keeps its number, dimmed beside its lock badge, so the player sees how far the
  // row goes.
  if (levelNoText) levelNoText->color.a = look.unlocked ? 1.0f : 0.55f;
  // The best medal won on the level, in its colour, at the icon's corner.
  if (vt::SceneObject* medal = gameObject().findChild("Medal")) {
    const game::Medal won = game::RunRecords(engine().prefs(), state.SelectedMode, state.SelectedTheme).medal(levelNo);
    medal->setActive(look.unlocked && won != game::Medal::None);
    if (auto* glyph = medal->getComponent<vt::Text>()) glyph->color = game::medalColour(won);
  }
}

// The number is the argument bound to the button when the icon was built, where it equals levelNo.
void LevelIconScript::OnClick(int i) {
  StaticDataHandler::instance().SelectedLevel = i;
  if (LevelSelection::instance) LevelSelection::instance->SelectLevel();
}

void LevelIconScript::OnClickAd(const std::string& url) {
  if (!url.empty()) engine().app().openUrl(url);
}
