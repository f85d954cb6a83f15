#pragma once
// CONTRACT (agreed between modules; the physics module implements it and may add to it).
// Physics components of scene objects. Colliders without a RigidBody are static. A collider with
// `isTrigger` set is a trigger volume: tested against the player car each tick, it reports
// onTriggerEnter to the behaviours of both objects, once per entry.
#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace vt {

class RigidBody : public Behaviour {
  VT_BEHAVIOUR(RigidBody)

 public:
  float mass = 1.0f;

  bool isKinematic() const;
  void setKinematic(bool on);
  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 v);
  // Moves the body (and its object) at once, as a teleport.
  void setPose(Vec3 position, Quat rotation);
};

class BoxCollider : public Behaviour {
  VT_BEHAVIOUR(BoxCollider)
 public:
  Vec3 center{};
  Vec3 size = Vec3::one();
  bool isTrigger = false;
};

class SphereCollider : public Behaviour {
  VT_BEHAVIOUR(SphereCollider)
 public:
  Vec3 center{};
  float radius = 0.5f;
  bool isTrigger = false;
};

class ConvexHullCollider : public Behaviour {
  VT_BEHAVIOUR(ConvexHullCollider)
 public:
  std::vector<Vec3> points;  // local space
};

// A static triangle mesh, for track pieces.
class MeshCollider : public Behaviour {
  VT_BEHAVIOUR(MeshCollider)
 public:
  std::vector<Vec3> vertices;     // local space
  std::vector<uint32_t> indices;  // three per triangle
};

}  // namespace vt
