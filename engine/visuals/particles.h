#pragma once
// Short-lived specks the renderer draws facing the camera: dust and tyre smoke as soft round
// puffs (opaque in the middle, clear at the rim, lit from above), sparks and sparkles as streaks
// along their flight, confetti as paper flakes that tumble and catch the light. Each fades in
// quickly and out over its life. A system lives on a scene object; its particles
// live in world space, so a moving emitter leaves a trail. Only windowed runs make them (see
// buildsVisuals): headless runs have nothing to draw and spend nothing on them.
#include <random>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/core/math.h"

namespace vt {

struct Particle {
  Vec3 position, velocity;
  Color color;
  float size = 0.2f, grow = 0;  // metres, and metres a second
  float life = 1, age = 0;      // seconds
};

// What one emit() call throws out.
struct ParticleBurst {
  int count = 10;
  Vec3 velocity{0, 2, 0};  // the mean
  float spread = 2;        // each axis varies by up to this much
  Color color{1, 1, 1, 1};
  Color colorVariation{0, 0, 0, 0};  // each channel varies by up to this much
  std::vector<Color> palette;        // when given, each particle takes one of these instead
  float size = 0.2f, grow = 0, life = 1;
};

enum class ParticleLook { Puff, Streak, Flake };

class ParticleSystem : public Behaviour {
  VT_BEHAVIOUR(ParticleSystem)
 public:
  float gravity = 9.81f;     // metres a second squared, down; confetti and smoke use less
  float drag = 0.5f;         // the share of speed lost per second
  size_t maxParticles = 400; // the oldest go first when full
  bool additive = false;     // sparks and sparkles glow; dust and confetti do not
  ParticleLook look = ParticleLook::Puff;

  void emit(Vec3 at, const ParticleBurst& burst);
  const std::vector<Particle>& particles() const { return particles_; }
  void update() override;

 private:
  std::vector<Particle> particles_;
  std::minstd_rand random_{7};
};

// Keeps throwing bursts into the ParticleSystem on its object while enabled, from random points
// of a box around the object (`area` is half its size, in the object's axes).
class ParticleEmitter : public Behaviour {
  VT_BEHAVIOUR(ParticleEmitter)
 public:
  ParticleBurst burst;
  float interval = 0.1f;  // seconds between bursts
  Vec3 area{};
  void update() override;

 private:
  float wait_ = 0;
  std::minstd_rand random_{11};
};

}  // namespace vt
