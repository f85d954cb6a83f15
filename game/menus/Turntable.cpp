#include "game/menus/Turntable.h"

#include <cmath>

#include "engine/scene/engine.h"
#include "engine/ui/ui_system.h"

void Turntable::bind(vt::Bindings<Turntable>& b) {
  b.field("spinSpeed", &Turntable::spinSpeed)
      .field("degreesPerPixel", &Turntable::degreesPerPixel)
      .field("restSeconds", &Turntable::restSeconds)
      .field("dragSurface", &Turntable::dragSurface);
}

void Turntable::turnBy(float degrees) {
  heading_ = std::fmod(heading_ + degrees, 360.0f);
  if (heading_ < 0) heading_ += 360;
  gameObject().transform().setLocalRotation(vt::Quat::fromEuler({0, heading_, 0}));
}

void Turntable::update() {
  // Real time: the turntable is a menu's, and a paused clock must not freeze it.
  const float dt = static_cast<float>(engine().time().unscaledDeltaTime());
  const vt::UiSystem* ui = engine().service<vt::UiSystem>();
  vt::SceneObject* surface = dragSurface.get();
  uint64_t pressed = 0;
  float x = 0, y = 0;
  if (ui && surface && ui->heldPointer(pressed, x, y) && pressed == surface->id()) {
    // Window pixels to reference pixels, so a drag turns the same on every screen.
    const float scale = std::max(1e-3f, ui->screenWidth() / vt::UiSystem::kReferenceWidth);
    if (dragging_) turnBy((x - lastX_) / scale * degreesPerPixel);
    dragging_ = true;
    lastX_ = x;
    idle_ = 0;
    return;
  }
  dragging_ = false;
  idle_ += dt;
  if (idle_ >= restSeconds) turnBy(spinSpeed * dt);
}
