#pragma once
// A fixed camera that watches the player car during a jump. It finds the car when it starts, so
// the car must be active by then; a camera that starts earlier finds nothing and stays still.
#include "engine/core/engine.h"
#include "engine/core/object_ref.h"

class JumpingCamHndl : public vt::Behaviour {
  VT_BEHAVIOUR(JumpingCamHndl)

 public:
  vt::ObjectRef target;
  void start() override { target = engine().findWithTag("Player"); }
  void update() override {
    if (vt::SceneObject* t = target.get()) gameObject().transform().lookAt(t->transform().position());
  }
};
