#pragma once
// What the car throws up as it drives: dust behind the rear wheels on the road, tyre smoke when
// it slides, sparks when it lands hard. Drawn only (windowed runs at medium and high quality);
// the particles live in a system on the car's "Effects" child, in world space.
#include "engine/scene/behaviour.h"
#include "engine/core/math.h"

namespace vt {
class ParticleSystem;
}

namespace game {

class CarEffects : public vt::Behaviour {
  VT_BEHAVIOUR(CarEffects)
 public:
  vt::ParticleSystem* dust = nullptr;    // soft, alpha-blended
  vt::ParticleSystem* sparks = nullptr;  // glowing
  float rearAxleZ = -1.3f, halfTrack = 0.8f, ground = -0.7f;
  void lateUpdate() override;

 private:
  bool known_ = false;
  vt::Vec3 last_{};
  vt::Vec3 velocity_{};
  float dustWait_ = 0;
};

}  // namespace game
