#pragma once
// The camera page of the settings: the chase camera's view (chase or bumper), its distance, its
// field of view, and the two effects a motion-sick player may want off (the field of view that
// opens with speed, the shake on landing). Each choice is one button that steps to the next value
// and shows the current one; every press is stored at once (CameraChoices) and the next level
// started uses it. Two HUD switches share the page: the ghost of the best run, and the unit the
// speed is shown in (the locale's until the player picks one). The page opens over the settings
// panel and goes back to it.
#include "engine/scene/object_ref.h"
#include "engine/scene/scene_object.h"
#include "game/state/CameraChoices.h"
#include "game/state/SpeedUnit.h"

class CameraSettingsPage : public vt::Behaviour {
  VT_BEHAVIOUR(CameraSettingsPage)

 public:
  vt::ObjectRef settingsPanel;  // the settings page's own panel, hidden while this page is open
  // The labels of the five buttons, which show the current values.
  vt::ObjectRef viewLabel, distanceLabel, fieldOfViewLabel, speedEffectLabel, landingShakeLabel;
  vt::ObjectRef speedUnitLabel, ghostLabel;

  static void bind(vt::Bindings<CameraSettingsPage>& b) {
    b.field("settingsPanel", &CameraSettingsPage::settingsPanel)
        .field("viewLabel", &CameraSettingsPage::viewLabel)
        .field("distanceLabel", &CameraSettingsPage::distanceLabel)
        .field("fieldOfViewLabel", &CameraSettingsPage::fieldOfViewLabel)
        .field("speedEffectLabel", &CameraSettingsPage::speedEffectLabel)
        .field("landingShakeLabel", &CameraSettingsPage::landingShakeLabel)
        .field("speedUnitLabel", &CameraSettingsPage::speedUnitLabel)
        .field("ghostLabel", &CameraSettingsPage::ghostLabel)
        .method("Open", &CameraSettingsPage::Open)
        .method("Back", &CameraSettingsPage::Back)
        .method("NextView", &CameraSettingsPage::NextView)
        .method("NextDistance", &CameraSettingsPage::NextDistance)
        .method("NextFieldOfView", &CameraSettingsPage::NextFieldOfView)
        .method("ToggleSpeedEffect", &CameraSettingsPage::ToggleSpeedEffect)
        .method("ToggleLandingShake", &CameraSettingsPage::ToggleLandingShake)
        .method("NextSpeedUnit", &CameraSettingsPage::NextSpeedUnit)
        .method("ToggleGhost", &CameraSettingsPage::ToggleGhost);
  }

  void onEnable() override;

  void Open();
  void Back();
  void NextView();
  void NextDistance();
  void NextFieldOfView();
  void ToggleSpeedEffect();
  void ToggleLandingShake();
  void NextSpeedUnit();  // stores "SpeedUnit" ("kmh" or "mph")
  void ToggleGhost();    // stores "ShowGhost" (1 or 0)

  const game::CameraChoices& choices() const { return choices_; }

 private:
  void changed();
  void show();
  game::CameraChoices choices_;
};
