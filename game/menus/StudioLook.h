#pragma once
// The sky and light of a scene that is not a level (the showroom's studio). It puts its look in
// place while it lives and gives the previous one back when its scene goes, so the next level
// starts under its own sky.
#include <optional>

#include "engine/core/behaviour.h"
#include "engine/scene/scene_visuals.h"

class StudioLook : public vt::Behaviour {
  VT_BEHAVIOUR(StudioLook)

 public:
  vt::SkyMaterial skybox;
  float ambientIntensity = 1;
  bool fog = false;

  static void bind(vt::Bindings<StudioLook>& b);
  void awake() override;
  void onDestroy() override;

 private:
  std::optional<vt::RenderSettings> previous_;
};
