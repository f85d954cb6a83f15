#pragma once
// Spins a coin by `speed` degrees a frame about its Y axis.
#include "engine/scene/scene_object.h"

class rotation_Coins : public vt::Behaviour {
  VT_BEHAVIOUR(rotation_Coins)

 public:
  float speed = 2;
  void update() override { gameObject().transform().rotateLocal({0, speed, 0}); }
};
