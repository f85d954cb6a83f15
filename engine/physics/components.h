#pragma once
// CONTRACT (agreed between modules; the physics module implements it and may add to it).
// Physics components of scene objects. Colliders without a RigidBody are static. A collider with
// `isTrigger` set is a trigger volume: tested against the player car each tick, it reports
// onTriggerEnter to the behaviours of both objects, once per entry.
//
// Collider sizes are in the object's local space and follow its scale. Fields are read when the
// world builds the object's body (at the next tick after the component is enabled); to change
// them later on a live object, call PhysicsWorld::refresh.
#include <cstdint>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/core/math.h"

namespace vt {

class RigidBody : public Behaviour {
  VT_BEHAVIOUR(RigidBody)

 public:
  float mass = 1.0f;
  float friction = 0.8f;
  float restitution = 0.0f;
  float linearDamping = 0.0f;
  float angularDamping = 0.05f;
  // Sweeps the body between ticks, so that a fast body cannot pass through thin geometry.
  bool continuousCollision = false;
  // Trigger volumes are tested against this body (the player car).
  bool detectsTriggers = false;

  bool isKinematic() const;
  // Kinematic: the body follows its object's transform and pushes others, but forces, gravity and
  // velocity do not move it. Either way the switch leaves the body at rest.
  void setKinematic(bool on);
  Vec3 velocity() const;
  void setVelocity(Vec3 v);  // no effect on a kinematic body
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 v);
  // Moves the body (and its object) at once, as a teleport.
  void setPose(Vec3 position, Quat rotation);
  // The stop sequence: kinematic, no velocity and no spin, moved to `pose` when one is given
  // while it is held, then dynamic again. The body stands dead still afterwards.
  void stopDead(const Vec3* position = nullptr, const Quat* rotation = nullptr);

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  bool kinematic_ = false;
  Vec3 velocity_{};         // kept while there is no Bullet body, applied when it is built
  Vec3 angularVelocity_{};
};

class BoxCollider : public Behaviour {
  VT_BEHAVIOUR(BoxCollider)
 public:
  Vec3 center{};
  Vec3 size = Vec3::one();
  bool isTrigger = false;

  void onEnable() override;
  void onDisable() override;
};

class SphereCollider : public Behaviour {
  VT_BEHAVIOUR(SphereCollider)
 public:
  Vec3 center{};
  float radius = 0.5f;
  bool isTrigger = false;

  void onEnable() override;
  void onDisable() override;
};

class ConvexHullCollider : public Behaviour {
  VT_BEHAVIOUR(ConvexHullCollider)
 public:
  std::vector<Vec3> points;  // local space

  void onEnable() override;
  void onDisable() override;
};

// A box that only the camera's casts see: decoration the car drives under or never reaches (a
// gate's posts and beam), which a chase camera must still not pass through. An object whose
// solid colliders include any other kind keeps those and leaves its camera blockers out.
class CameraBlocker : public Behaviour {
  VT_BEHAVIOUR(CameraBlocker)
 public:
  Vec3 center{};
  Vec3 size = Vec3::one();

  // One more box on `o`, in its local space.
  static CameraBlocker& add(SceneObject& o, Vec3 center, Vec3 size);

  void onEnable() override;
  void onDisable() override;
};

// A static triangle mesh, for track pieces.
class MeshCollider : public Behaviour {
  VT_BEHAVIOUR(MeshCollider)
 public:
  std::vector<Vec3> vertices;     // local space
  std::vector<uint32_t> indices;  // three per triangle

  void onEnable() override;
  void onDisable() override;
};

}  // namespace vt
