#pragma once
// The sky and light of a place that is not a level (the showroom's studio, the menu's garage, the
// stage behind the main menu). It puts its look in place while it is shown and gives the previous
// one back when it is hidden or its scene goes, so the menu around the garage and the next level
// keep their own sky. Only what it set is given back: a graphics setting the player changed
// meanwhile stays changed. `sceneScale` and `sceneEvery` draw the world behind a menu smaller and
// not every frame (RenderSettings).
#include <optional>

#include "engine/scene/behaviour.h"
#include "engine/visuals/scene_visuals.h"

class StudioLook : public vt::Behaviour {
  VT_BEHAVIOUR(StudioLook)

 public:
  vt::SkyMaterial skybox;
  float ambientIntensity = 1;
  bool fog = false;
  float sceneScale = 1;
  int sceneEvery = 1;

  static void bind(vt::Bindings<StudioLook>& b);
  void onEnable() override;
  void onDisable() override;

 private:
  struct Saved {
    vt::SkyMaterial skybox;
    float ambientIntensity;
    bool fog;
    float sceneScale;
    int sceneEvery;
  };
  std::optional<Saved> previous_;
};
