#include "game/content/track/PickupSparkle.h"

#include "engine/scene/engine.h"
#include "engine/visuals/particles.h"

namespace game::track {

void PickupSparkle::onDisable() {
  vt::SceneObject* holder = sparkles.get();
  vt::ParticleSystem* system = holder ? holder->getComponent<vt::ParticleSystem>() : nullptr;
  // The track's teardown disables everything too: only a live track sparkles.
  if (!system || !holder->activeInHierarchy()) return;
  vt::ParticleBurst b;
  b.count = 18;
  b.velocity = {0, 2.5f, 0};
  b.spread = 2.5f;
  b.color = {1, 0.85f, 0.35f, 1};
  b.colorVariation = {0, 0.1f, 0.2f, 0};
  b.size = 0.22f;
  b.life = 0.7f;
  system->emit(gameObject().transform().position(), b);
}

}  // namespace game::track
