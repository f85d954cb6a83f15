/*
 * Steps the camera choices and two HUD switches one press at a time and shows the result through
 * label keys. onEnable loads the stored choices into choices_; each camera button changes that
 * copy and calls changed, which saves it and redraws the labels. The speed unit and the ghost have
 * no copy here: their buttons write the preferences, and show reads them back.
 */
#include "game/menus/CameraSettingsPage.h"

#include "engine/scene/engine.h"
#include "engine/ui/widgets.h"
#include "game/state/GhostChoice.h"

namespace {

void showKey(const vt::ObjectRef& label, const char* key) {
  if (vt::SceneObject* o = label.get())
    if (auto* text = o->getComponent<vt::Text>()) text->setKey(key);
}

const char* onOff(bool on) { return on ? "settings.on" : "settings.off"; }

}  // namespace

void CameraSettingsPage::onEnable() {
  choices_ = game::CameraChoices::load(engine().prefs());
  show();
}

void CameraSettingsPage::Open() {
  settingsPanel.setActive(false);
  gameObject().setActive(true);
}

void CameraSettingsPage::Back() {
  gameObject().setActive(false);
  settingsPanel.setActive(true);
}

void CameraSettingsPage::NextView() {
  choices_.view = choices_.view == game::CameraChoices::Chase ? game::CameraChoices::Bumper : game::CameraChoices::Chase;
  changed();
}

// Steps 0, 1, 2 and back to 0: from 2, (2 + 1) % 3 = 0. The result indexes kSteps in show, so a
// further step needs a new entry there as well as a new modulus.
void CameraSettingsPage::NextDistance() {
  choices_.distance = (choices_.distance + 1) % 3;
  changed();
}

void CameraSettingsPage::NextFieldOfView() {
  choices_.fieldOfView = (choices_.fieldOfView + 1) % 3;
  changed();
}

void CameraSettingsPage::ToggleSpeedEffect() {
  choices_.speedEffect = !choices_.speedEffect;
  changed();
}

void CameraSettingsPage::ToggleLandingShake() {
  choices_.landingShake = !choices_.landingShake;
  changed();
}

// The unit in force decides, not the stored text, so the first press also flips a unit that came
// from the locale.
void CameraSettingsPage::NextSpeedUnit() {
  const bool mph = game::speedUnit(engine().prefs()) == game::SpeedUnit::Mph;
  engine().prefs().setString(game::kSpeedUnitKey, mph ? "kmh" : "mph");
  show();
}

void CameraSettingsPage::ToggleGhost() {
  game::showGhost(engine().prefs(), !game::ghostShown(engine().prefs()));
  show();
}

void CameraSettingsPage::changed() {
  choices_.save(engine().prefs());
  show();
}

void CameraSettingsPage::show() {
  static constexpr const char* kSteps[] = {"camera.near", "camera.normal", "camera.far"};
  static constexpr const char* kFields[] = {"camera.narrow", "camera.normal", "camera.wide"};
  showKey(viewLabel, choices_.view == game::CameraChoices::Bumper ? "camera.bumper" : "camera.chase");
  showKey(distanceLabel, kSteps[choices_.distance]);
  showKey(fieldOfViewLabel, kFields[choices_.fieldOfView]);
  showKey(speedEffectLabel, onOff(choices_.speedEffect));
  showKey(landingShakeLabel, onOff(choices_.landingShake));
  showKey(speedUnitLabel, game::speedUnit(engine().prefs()) == game::SpeedUnit::Mph ? "level.mph" : "level.kmh");
  showKey(ghostLabel, onOff(game::ghostShown(engine().prefs())));
}
