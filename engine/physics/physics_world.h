#pragma once
// CONTRACT (agreed between modules; the physics module implements it and may add to it).
// The physics world: Bullet ticked at a fixed 120 Hz of game time, one step per tick, forces
// applied inside the tick. Registered as an EngineSystem and as the engine's PhysicsWorld service.
//
// Scene objects take part through their components (components.h). The world builds a body for
// an object when its components are enabled, at the start of the next tick, so fields set right
// after addComponent are seen; disabling a component or destroying the object takes the body out
// of Bullet at once. Once a frame, before its first tick, every body follows its object's
// transform if the game moved it (a teleport); after each tick moving bodies write their pose back.
// Trigger volumes are tested against every body marked `detectsTriggers` (the player car) after
// each tick; entries are delivered to the behaviours of both objects in the frame's trigger step.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/scene/engine.h"

class btDiscreteDynamicsWorld;
class btRigidBody;

namespace vt {

class RigidBody;

class PhysicsWorld : public EngineSystem {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld* of(Engine& e) { return e.service<PhysicsWorld>(); }

  // Automatic stepping: off, every body stands still and no tick runs.
  void setAutoSimulation(bool on);
  bool autoSimulation() const;

  Vec3 gravity() const;
  void setGravity(Vec3 g);

  // Rebuilds an object's body and trigger volumes from its components at the next tick. Call it
  // after changing a collider's fields on an object that is already live.
  void refresh(SceneObject& object);

  // The Bullet body of an object (its RigidBody, or the static body of its colliders), built now
  // if it was pending; null when it has none. Not for use inside a step.
  btRigidBody* bulletBody(SceneObject& object);
  // The same without building anything, safe to call from inside a step (vehicle actions).
  btRigidBody* findBulletBody(uint64_t objectId) const;
  btDiscreteDynamicsWorld& bullet();

  // Casts for cameras, which see every solid body and every camera blocker but the body of
  // `skipObjectId` (the car they follow); triggers are not bodies and are never seen, nor are
  // bodies still waiting for the next tick to be built.
  // How far along from `from` to `to` a sphere of `radius` gets before it touches something, from
  // 0 to 1 (1: the way is clear).
  float sweepSphere(Vec3 from, Vec3 to, float radius, uint64_t skipObjectId = 0);
  // Whether a sphere of `radius` at `at` overlaps anything.
  bool sphereTouches(Vec3 at, float radius, uint64_t skipObjectId = 0);

  // Runs one tick now, whatever the clock says. Tests and benchmarks use it.
  void stepOnce();

  uint64_t tickCount() const;
  // The tick whose trigger test found the entry being delivered now, so a behaviour told of a
  // trigger knows the tick on which the car crossed it; outside a delivery, the last tick.
  uint64_t triggerTick() const;

  // Called after every tick, once moving bodies have written their poses back and the triggers
  // were tested, with the tick's number: for what must sample every tick (a ghost's recording).
  // A listener is a plain callback: whoever adds one removes it before going away.
  using TickListener = std::function<void(uint64_t tick)>;
  int addTickListener(TickListener listener);
  void removeTickListener(int handle);
  size_t bodyCount() const;     // bodies built, camera blockers included
  size_t triggerCount() const;  // enabled trigger volumes

  // EngineSystem hooks.
  void physicsTick(Engine& engine, double tickSeconds) override;
  void triggers(Engine& engine) override;
  void objectDestroyed(Engine& engine, SceneObject& object) override;

  // Called by the physics components when they are enabled or disabled, and by RigidBody.
  void componentEnabled(Behaviour& component);
  void componentDisabled(Behaviour& component);
  void kinematicChanged(RigidBody& body);
  void teleport(RigidBody& body, Vec3 position, Quat rotation);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// Creates the physics world for an engine and registers it. The caller keeps it alive for as long
// as the engine runs and destroys it before the engine.
std::unique_ptr<PhysicsWorld> installPhysics(Engine& engine);

}  // namespace vt
