#include "engine/vehicle/wheel_raycaster.h"

#include <LinearMath/btAabbUtil2.h>

namespace vt {

namespace {

// A box is met where the ray enters it, found in the box's own frame: exact, and far cheaper
// than the general convex cast.
void castAgainstBox(const btTransform& toLocal, const btVector3& half, const btCollisionObject& object,
                    btCollisionWorld::RayResultCallback& result, const btVector3& from, const btVector3& to) {
  btScalar fraction = result.m_closestHitFraction;
  btVector3 normal;
  if (!btRayAabb(toLocal * from, toLocal * to, -half, half, fraction, normal)) return;
  if (fraction >= result.m_closestHitFraction || normal.isZero()) return;  // behind a closer hit, or from inside
  // btRayAabb gives the normal of the entered face pointing into the box.
  btCollisionWorld::LocalRayResult hit(&object, nullptr, object.getWorldTransform().getBasis() * -normal, fraction);
  result.addSingleResult(hit, true);
}

}  // namespace

void WheelRaycaster::gather(const btVector3& min, const btVector3& max) {
  // Every ray of the tick is filtered as this one would be: the filter depends only on the body.
  const Closest filter(min, max, chassis_);
  struct Collect : btBroadphaseAabbCallback {
    Collect(std::vector<Near>& out, const Closest& filter) : out_(out), filter_(filter) {}
    bool process(const btBroadphaseProxy* proxy) override {
      auto* p = const_cast<btBroadphaseProxy*>(proxy);
      if (!filter_.needsCollision(p)) return true;
      auto* object = static_cast<btCollisionObject*>(p->m_clientObject);
      Near& n = out_.emplace_back();
      n.object = object;
      n.bounds[0] = p->m_aabbMin;
      n.bounds[1] = p->m_aabbMax;
      const btCollisionShape* shape = object->getCollisionShape();
      n.box = shape->getShapeType() == BOX_SHAPE_PROXYTYPE;
      if (n.box) {
        n.toLocal = object->getWorldTransform().inverse();
        n.halfExtents = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      }
      return true;
    }
    std::vector<Near>& out_;
    const Closest& filter_;
  } collect(near_, filter);
  near_.clear();
  world_.getBroadphase()->aabbTest(min, max, collect);
  min_ = min;
  max_ = max;
  gathered_ = true;
}

// The same tests the broadphase ray walk makes at its leaves: the ray against the body's bounds,
// (the collision filter, applied when the list was gathered), then the shape itself; a body
// beyond the closest hit so far is skipped.
void WheelRaycaster::castThroughList(Closest& callback) const {
  const btVector3 from = callback.m_rayFromWorld, to = callback.m_rayToWorld;
  btVector3 direction = (to - from).normalized();
  const btScalar length = direction.dot(to - from);
  btVector3 inverse(direction.x() == 0 ? BT_LARGE_FLOAT : 1 / direction.x(),
                    direction.y() == 0 ? BT_LARGE_FLOAT : 1 / direction.y(),
                    direction.z() == 0 ? BT_LARGE_FLOAT : 1 / direction.z());
  const unsigned signs[3] = {inverse.x() < 0, inverse.y() < 0, inverse.z() < 0};
  for (const Near& n : near_) {
    btScalar entry = 1;
    if (!btRayAabb2(from, inverse, signs, n.bounds, entry, 0, length * callback.m_closestHitFraction)) continue;
    if (n.box) {
      castAgainstBox(n.toLocal, n.halfExtents, *n.object, callback, from, to);
      continue;
    }
    const btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
    btCollisionWorld::rayTestSingle(fromT, toT, n.object, n.object->getCollisionShape(), n.object->getWorldTransform(),
                                    callback);
  }
}

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  Closest callback(from, to, chassis_);
  if (gathered_ && TestPointAgainstAabb2(min_, max_, from) && TestPointAgainstAabb2(min_, max_, to))
    castThroughList(callback);
  else
    world_.rayTest(from, to, callback);
  if (!callback.hasHit()) return nullptr;
  const btRigidBody* body = btRigidBody::upcast(callback.m_collisionObject);
  if (!body || !body->hasContactResponse()) return nullptr;
  result.m_hitPointInWorld = callback.m_hitPointWorld;
  result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
  result.m_distFraction = callback.m_closestHitFraction;
  return const_cast<btRigidBody*>(body);
}

}  // namespace vt
