/*
 * Throws specks into a list, moves them each frame and drops them when their life is over. The
 * list stays in order of emission, because new specks go on the back and removal keeps the order
 * of the rest, so the front is the oldest. An emitter finds the system on its own object and feeds
 * it on a timer.
 */
#include "engine/visuals/particles.h"

#include <algorithm>

#include "engine/scene/engine.h"

namespace vt {

void ParticleSystem::emit(Vec3 at, const ParticleBurst& b) {
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  for (int i = 0; i < b.count; ++i) {
    if (particles_.size() >= maxParticles) particles_.erase(particles_.begin());
    Particle p;
    p.position = at;
    p.velocity = b.velocity + Vec3{unit(random_), unit(random_), unit(random_)} * b.spread;
    auto vary = [&](float c, float v) { return std::clamp(c + unit(random_) * v, 0.0f, 1.0f); };
    const Color base = b.palette.empty() ? b.color : b.palette[random_() % b.palette.size()];
    p.color = {vary(base.r, b.colorVariation.r), vary(base.g, b.colorVariation.g), vary(base.b, b.colorVariation.b), base.a};
    p.size = b.size;
    p.grow = b.grow;
    // The factor runs from 0.5 to 1, so a burst with life 1 dies out over half a second instead of
    // all at once.
    p.life = b.life * (0.75f + 0.25f * unit(random_));
    particles_.push_back(p);
  }
}

void ParticleSystem::update() {
  const float dt = static_cast<float>(engine().time().deltaTime());
  if (dt <= 0 || particles_.empty()) return;
  // Drag 0.5 over a 0.02 second frame keeps 0.99 of the velocity; the floor stops a long frame
  // from reversing it.
  const float keep = std::max(0.0f, 1 - drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.velocity *= keep;
    p.position += p.velocity * dt;
    p.size = std::max(0.0f, p.size + p.grow * dt);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleEmitter::update() {
  ParticleSystem* system = gameObject().getComponent<ParticleSystem>();
  if (!system) return;
  wait_ -= static_cast<float>(engine().time().deltaTime());
  if (wait_ > 0) return;
  // The wait restarts in full instead of catching up, so a long frame gives one burst, not
  // several.
  wait_ = std::max(interval, 0.01f);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  const Transform& t = gameObject().transform();
  const Vec3 offset{unit(random_) * area.x, unit(random_) * area.y, unit(random_) * area.z};
  system->emit(t.position() + t.rotation() * offset, burst);
}

}  // namespace vt
