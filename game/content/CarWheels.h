#pragma once
// Draws the car's wheels where the raycast vehicle has them: each frame the four wheel objects
// take the pose of their wheel, so they spin with the road, turn with the steering and sink with
// the suspension. Without a vehicle (or before it has a body) they keep their resting place.
#include <array>

#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"

class CarWheels : public vt::Behaviour {
  VT_BEHAVIOUR(CarWheels)

 public:
  // Front left, front right, rear left, rear right, as the vehicle numbers them.
  std::array<vt::ObjectRef, 4> wheels;

  void lateUpdate() override;
};
