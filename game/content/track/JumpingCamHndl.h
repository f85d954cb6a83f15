#pragma once
// A fixed camera that watches the player car during a jump. It finds the car when it starts, so
// the car must be active by then; a camera that starts earlier finds nothing and stays still.
// It turns to the car as soon as it is switched on, so the first picture of a jump already has
// the car in it, and again after the physics each frame, where the car has moved to.
#include "engine/scene/engine.h"
#include "engine/scene/object_ref.h"

class JumpingCamHndl : public vt::Behaviour {
  VT_BEHAVIOUR(JumpingCamHndl)

 public:
  vt::ObjectRef target;
  void onEnable() override {
    if (!target) target = engine().findWithTag("Player");
    aim();
  }
  void start() override { target = engine().findWithTag("Player"); }
  void lateUpdate() override { aim(); }

 private:
  void aim() {
    if (vt::SceneObject* t = target.get()) gameObject().transform().lookAt(t->transform().position());
  }
};
