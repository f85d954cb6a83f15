/*
 * Keeps the physics components and their Bullet bodies in step through the engine's PhysicsWorld.
 * Enabling or disabling a component only notifies that world, which does the building and removal.
 * The velocity setters write the stored field and, if there is one, the live body, so they work
 * with or without it.
 */
#include "engine/physics/components.h"

#include <btBulletDynamicsCommon.h>

#include "engine/scene/engine.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_world.h"

namespace vt {

namespace {

PhysicsWorld* worldOf(const Behaviour& b) { return PhysicsWorld::of(b.engine()); }

void notifyEnabled(Behaviour& b) {
  if (PhysicsWorld* w = worldOf(b)) w->componentEnabled(b);
}

void notifyDisabled(Behaviour& b) {
  if (PhysicsWorld* w = worldOf(b)) w->componentDisabled(b);
}

// The object's Bullet body, when this RigidBody is the one it was built from.
btRigidBody* bodyOf(const RigidBody& rb) {
  PhysicsWorld* w = worldOf(rb);
  // bulletBody first builds a body that is still pending, so even reading a velocity can cause a
  // build.
  return w ? w->bulletBody(rb.gameObject()) : nullptr;
}

}  // namespace

bool RigidBody::isKinematic() const { return kinematic_; }

void RigidBody::setKinematic(bool on) {
  if (on == kinematic_) return;
  kinematic_ = on;
  // Cleared before the world is asked, so a pending body is not built with the old speed.
  velocity_ = {};
  angularVelocity_ = {};
  if (PhysicsWorld* w = worldOf(*this)) {
    w->bulletBody(gameObject());  // a pending body is built first, so the switch applies to it
    w->kinematicChanged(*this);
  }
}

Vec3 RigidBody::velocity() const {
  if (btRigidBody* b = bodyOf(*this)) return kinematic_ ? Vec3{} : toVt(b->getLinearVelocity());
  return velocity_;
}

void RigidBody::setVelocity(Vec3 v) {
  if (kinematic_) return;
  velocity_ = v;
  if (btRigidBody* b = bodyOf(*this)) {
    b->setLinearVelocity(toBt(v));
    // A sleeping body would not move with its new velocity until woken.
    b->activate(true);
  }
}

Vec3 RigidBody::angularVelocity() const {
  if (btRigidBody* b = bodyOf(*this)) return kinematic_ ? Vec3{} : toVt(b->getAngularVelocity());
  return angularVelocity_;
}

void RigidBody::setAngularVelocity(Vec3 v) {
  if (kinematic_) return;
  angularVelocity_ = v;
  if (btRigidBody* b = bodyOf(*this)) {
    b->setAngularVelocity(toBt(v));
    b->activate(true);
  }
}

// The setKinematic switches do the clearing, and the closing one leaves the body dynamic even if
// it was kinematic before the call.
void RigidBody::stopDead(const Vec3* position, const Quat* rotation) {
  setKinematic(true);
  setVelocity({});
  setAngularVelocity({});
  if (position) setPose(*position, rotation ? *rotation : Quat{});
  setKinematic(false);
}

void RigidBody::setPose(Vec3 position, Quat rotation) {
  // The transform goes first because teleport reads the pose from it, as does a body built later.
  gameObject().transform().setPositionAndRotation(position, rotation);
  if (PhysicsWorld* w = worldOf(*this)) w->teleport(*this, position, rotation);
}

void RigidBody::onEnable() { notifyEnabled(*this); }
void RigidBody::onDisable() {
  velocity_ = {};
  angularVelocity_ = {};
  notifyDisabled(*this);
}
void BoxCollider::onEnable() { notifyEnabled(*this); }
void BoxCollider::onDisable() { notifyDisabled(*this); }
void SphereCollider::onEnable() { notifyEnabled(*this); }
void SphereCollider::onDisable() { notifyDisabled(*this); }
void ConvexHullCollider::onEnable() { notifyEnabled(*this); }
void ConvexHullCollider::onDisable() { notifyDisabled(*this); }
CameraBlocker& CameraBlocker::add(SceneObject& o, Vec3 center, Vec3 size) {
  // Filling in the fields after the component is added is early enough, because enabling only
  // marks the object and the box is read when the body is built.
  auto& b = o.addComponent<CameraBlocker>();
  b.center = center;
  b.size = size;
  return b;
}

void CameraBlocker::onEnable() { notifyEnabled(*this); }
void CameraBlocker::onDisable() { notifyDisabled(*this); }
void MeshCollider::onEnable() { notifyEnabled(*this); }
void MeshCollider::onDisable() { notifyDisabled(*this); }

}  // namespace vt
