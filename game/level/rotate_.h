#pragma once
// Spins its object by `speed` degrees a frame about its Z axis.
#include "engine/scene/scene_object.h"

class rotate_ : public vt::Behaviour {
  VT_BEHAVIOUR(rotate_)

 public:
  float speed = 1;
  static void bind(vt::Bindings<rotate_>& b) { b.field("speed", &rotate_::speed); }
  void update() override { gameObject().transform().rotateLocal({0, 0, speed}); }
};
