#pragma once
// Put on the main camera at the finish, once the camera hangs from the final car position: it
// keeps the car in view while it drifts slowly along the world's negative Z axis. As the car
// glides away to its final place the camera zooms in after it, so the car keeps the size it had
// in the picture when the glide began instead of shrinking to a speck.
#include "engine/scene/behaviour.h"

class LookAt : public vt::Behaviour {
  VT_BEHAVIOUR(LookAt)

 public:
  static constexpr float kDriftPerSecond = 0.8f;
  // The zoom stops here: a longer lens flattens the picture too much.
  static constexpr float kNarrowestFieldOfView = 15.0f;
  void update() override;

 private:
  void zoom(float carDistance);
  float firstDistance_ = 0;  // from the camera to the car when the glide began
  float firstTangent_ = 0;   // tan of half the field of view then
};
