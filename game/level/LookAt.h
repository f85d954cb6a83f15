#pragma once
// Put on the main camera at the finish, once the camera hangs from the final car position: it
// keeps the car in view while it drifts slowly along the world's negative Z axis.
#include "engine/scene/behaviour.h"

class LookAt : public vt::Behaviour {
  VT_BEHAVIOUR(LookAt)

 public:
  static constexpr float kDriftPerSecond = 0.8f;
  void update() override;
};
