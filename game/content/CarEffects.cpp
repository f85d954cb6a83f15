#include "game/content/CarEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/engine.h"
#include "engine/visuals/particles.h"
#include "game/content/CarShadow.h"

namespace game {

void CarEffects::lateUpdate() {
  const float dt = static_cast<float>(engine().time().deltaTime());
  if (dt <= 0 || !dust || !sparks) return;
  const vt::Transform& t = gameObject().transform();
  const vt::Vec3 at = t.position();
  if (!known_) {
    known_ = true;
    last_ = at;
    return;
  }
  const vt::Vec3 velocity = (at - last_) * (1 / dt);
  last_ = at;
  // A jump after a reset or a revive is a teleport, not a speed.
  if (velocity.length() > 120) {
    velocity_ = {};
    return;
  }
  const float fall = velocity_.y - velocity.y;  // how much downward speed was lost this frame
  velocity_ = velocity;
  const CarShadow* shadow = nullptr;
  for (size_t i = 0; gameObject().child(i); ++i)
    if ((shadow = gameObject().child(i)->getComponent<CarShadow>())) break;
  const bool onGround = shadow && shadow->heightAboveGround() < 0.5f;
  if (!onGround) return;

  const vt::Vec3 right = t.rotation().right(), forward = t.rotation().forward();
  const float speed = velocity.length(), sideways = std::abs(vt::dot(velocity, right));
  dustWait_ -= dt;
  if (speed > 4 && dustWait_ <= 0) {
    // More and bigger puffs the faster the car goes; smoke, grey and growing, when it slides.
    dustWait_ = std::clamp(0.25f - speed * 0.004f, 0.04f, 0.25f);
    const bool sliding = sideways > 3.5f && speed > 8;
    vt::ParticleBurst b;
    b.count = sliding ? 3 : 1;
    b.velocity = vt::Vec3{0, sliding ? 1.2f : 0.8f, 0} - forward * (speed * 0.08f);
    b.spread = 0.6f;
    b.color = sliding ? vt::Color{0.88f, 0.88f, 0.9f, 0.75f} : vt::Color{0.8f, 0.74f, 0.64f, 0.5f};
    b.colorVariation = {0.05f, 0.05f, 0.05f, 0};
    b.size = sliding ? 0.5f : 0.35f;
    b.grow = sliding ? 1.6f : 1.0f;
    b.life = sliding ? 1.4f : 0.8f;
    for (float side : {-1.0f, 1.0f})
      dust->emit(t.position() + t.rotation() * vt::Vec3{side * halfTrack, ground + 0.15f, rearAxleZ}, b);
  }
  if (fall > 6) {
    // A hard landing scrapes the underbody: sparks.
    vt::ParticleBurst b;
    b.count = std::min(40, static_cast<int>(fall * 3));
    b.velocity = forward * (speed * 0.5f) + vt::Vec3{0, 2.5f, 0};
    b.spread = 3;
    b.color = {1, 0.75f, 0.3f, 1};
    b.colorVariation = {0, 0.15f, 0.1f, 0};
    b.size = 0.22f;
    b.life = 0.5f;
    sparks->emit(t.position() + t.rotation() * vt::Vec3{0, ground + 0.1f, 0}, b);
  }
}

}  // namespace game
