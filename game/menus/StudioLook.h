#pragma once
// The sky and light of a place that is not a level (the showroom's studio, the menu's garage).
// It puts its look in place while it is shown and gives the previous one back when it is hidden
// or its scene goes, so the menu around the garage and the next level keep their own sky.
#include <optional>

#include "engine/scene/behaviour.h"
#include "engine/visuals/scene_visuals.h"

class StudioLook : public vt::Behaviour {
  VT_BEHAVIOUR(StudioLook)

 public:
  vt::SkyMaterial skybox;
  float ambientIntensity = 1;
  bool fog = false;

  static void bind(vt::Bindings<StudioLook>& b);
  void onEnable() override;
  void onDisable() override;

 private:
  std::optional<vt::RenderSettings> previous_;
};
