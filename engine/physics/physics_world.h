#pragma once
// CONTRACT (agreed between modules; the physics module implements it and may add to it).
// The physics world: Bullet ticked at a fixed 120 Hz of game time, one step per tick, forces
// applied inside the tick. Registered as an EngineSystem and as the engine's PhysicsWorld service.
#include "engine/core/engine.h"

namespace vt {

class RigidBody;

class PhysicsWorld : public EngineSystem {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  static PhysicsWorld* of(Engine& e) { return e.service<PhysicsWorld>(); }

  // Automatic stepping: off, every body stands still and no tick runs.
  void setAutoSimulation(bool on);
  bool autoSimulation() const;

  Vec3 gravity() const;
  void setGravity(Vec3 g);
};

}  // namespace vt
