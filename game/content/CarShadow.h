#pragma once
// A soft dark patch on the ground under the car, always, in the shape of the body's plan with
// darker spots where the tyres touch: each frame a ray finds the road (or whatever solid lies)
// below the car and the patch lies on it, smaller and fainter the higher the car flies. Without
// anything below it within reach, it hides.
#include <memory>
#include <vector>

#include "engine/visuals/mesh_builder.h"

#include "engine/scene/behaviour.h"
#include "engine/visuals/scene_visuals.h"

namespace game {

class CarShadow : public vt::Behaviour {
  VT_BEHAVIOUR(CarShadow)
 public:
  // The right half of the body's plan (x, z) from its tail to its nose, the wheels' centres (x,
  // z) and radius, and where the wheels touch the road in the car's own space.
  void setUp(const std::vector<vt::ProfilePoint>& rightHalf, const std::vector<vt::ProfilePoint>& wheels,
             float wheelRadius, float groundBelowOrigin);
  void lateUpdate() override;
  // How high the wheels are above what lies below, last frame (large when nothing does).
  float heightAboveGround() const { return height_; }

 private:
  float height_ = 1e9f;
  vt::MeshRenderer* look_ = nullptr;
  float ground_ = -0.7f;
};

}  // namespace game
