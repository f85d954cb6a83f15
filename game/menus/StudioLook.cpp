/*
 * Swaps a set of render settings in when the behaviour is enabled and back out when it is
 * disabled, holding the replaced values in previous_ between the two calls.
 */
#include "game/menus/StudioLook.h"

#include "engine/scene/engine.h"

void StudioLook::bind(vt::Bindings<StudioLook>& b) {
  b.field("skybox", &StudioLook::skybox)
      .field("ambientIntensity", &StudioLook::ambientIntensity)
      .field("fog", &StudioLook::fog)
      .field("sceneScale", &StudioLook::sceneScale)
      .field("sceneEvery", &StudioLook::sceneEvery);
}

void StudioLook::onEnable() {
  vt::RenderSettings* rs = engine().service<vt::RenderSettings>();
  if (!rs) return;
  // The snapshot must come before the assignments below, or it would hold this look's own values.
  previous_ = Saved{rs->skybox, rs->ambientIntensity, rs->fog, rs->sceneScale, rs->sceneEvery};
  rs->skybox = skybox;
  rs->ambientIntensity = ambientIntensity;
  rs->fog = fog;
  rs->sceneScale = sceneScale;
  rs->sceneEvery = sceneEvery;
}

void StudioLook::onDisable() {
  // previous_ is empty if onEnable found no render settings; nothing is written back then.
  if (vt::RenderSettings* rs = engine().service<vt::RenderSettings>(); rs && previous_) {
    rs->skybox = previous_->skybox;
    rs->ambientIntensity = previous_->ambientIntensity;
    rs->fog = previous_->fog;
    rs->sceneScale = previous_->sceneScale;
    rs->sceneEvery = previous_->sceneEvery;
  }
  previous_.reset();
}
