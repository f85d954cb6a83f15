#include "game/menus/StudioLook.h"

#include "engine/scene/engine.h"

void StudioLook::bind(vt::Bindings<StudioLook>& b) {
  b.field("skybox", &StudioLook::skybox).field("ambientIntensity", &StudioLook::ambientIntensity).field("fog", &StudioLook::fog);
}

void StudioLook::onEnable() {
  vt::RenderSettings* rs = engine().service<vt::RenderSettings>();
  if (!rs) return;
  previous_ = *rs;
  rs->skybox = skybox;
  rs->ambientIntensity = ambientIntensity;
  rs->fog = fog;
}

void StudioLook::onDisable() {
  if (vt::RenderSettings* rs = engine().service<vt::RenderSettings>(); rs && previous_) *rs = *previous_;
  previous_.reset();
}
