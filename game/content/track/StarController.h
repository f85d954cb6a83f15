#pragma once
// Spins a star by 2 degrees a frame about its Z axis.
#include "engine/scene/scene_object.h"

class StarController : public vt::Behaviour {
  VT_BEHAVIOUR(StarController)

 public:
  void update() override { gameObject().transform().rotateLocal({0, 0, 2}); }
};
