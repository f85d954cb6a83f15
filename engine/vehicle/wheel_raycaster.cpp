#include "engine/vehicle/wheel_raycaster.h"

#include <LinearMath/btAabbUtil2.h>

namespace vt {

namespace {

// A box is met where the ray enters it, found in the box's own frame: exact, and far cheaper
// than the general convex cast.
void castAgainstBox(const btBoxShape& box, const btCollisionObject& object,
                    btCollisionWorld::RayResultCallback& result, const btVector3& from, const btVector3& to) {
  const btTransform& pose = object.getWorldTransform();
  const btTransform toLocal = pose.inverse();
  const btVector3 half = box.getHalfExtentsWithMargin();
  btScalar fraction = result.m_closestHitFraction;
  btVector3 normal;
  if (!btRayAabb(toLocal * from, toLocal * to, -half, half, fraction, normal)) return;
  if (fraction >= result.m_closestHitFraction || normal.isZero()) return;  // behind a closer hit, or from inside
  // btRayAabb gives the normal of the entered face pointing into the box.
  btCollisionWorld::LocalRayResult hit(&object, nullptr, pose.getBasis() * -normal, fraction);
  result.addSingleResult(hit, true);
}

}  // namespace

void WheelRaycaster::gather(const btVector3& min, const btVector3& max) {
  struct Collect : btBroadphaseAabbCallback {
    explicit Collect(std::vector<btCollisionObject*>& out) : out_(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
      out_.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
      return true;
    }
    std::vector<btCollisionObject*>& out_;
  } collect(near_);
  near_.clear();
  world_.getBroadphase()->aabbTest(min, max, collect);
  min_ = min;
  max_ = max;
  gathered_ = true;
}

// The same tests the broadphase ray walk makes at its leaves: the ray against the body's bounds,
// the collision filter, then the shape itself; a body beyond the closest hit so far is skipped.
void WheelRaycaster::castThroughList(Closest& callback) const {
  const btVector3 from = callback.m_rayFromWorld, to = callback.m_rayToWorld;
  btVector3 direction = (to - from).normalized();
  const btScalar length = direction.dot(to - from);
  btVector3 inverse(direction.x() == 0 ? BT_LARGE_FLOAT : 1 / direction.x(),
                    direction.y() == 0 ? BT_LARGE_FLOAT : 1 / direction.y(),
                    direction.z() == 0 ? BT_LARGE_FLOAT : 1 / direction.z());
  const unsigned signs[3] = {inverse.x() < 0, inverse.y() < 0, inverse.z() < 0};
  btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
  for (btCollisionObject* object : near_) {
    btBroadphaseProxy* proxy = object->getBroadphaseHandle();
    if (!proxy) continue;
    const btVector3 bounds[2] = {proxy->m_aabbMin, proxy->m_aabbMax};
    btScalar entry = 1;
    if (!btRayAabb2(from, inverse, signs, bounds, entry, 0, length * callback.m_closestHitFraction))
      continue;
    if (!callback.needsCollision(proxy)) continue;
    if (object->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      castAgainstBox(*static_cast<const btBoxShape*>(object->getCollisionShape()), *object, callback, from, to);
      continue;
    }
    btCollisionWorld::rayTestSingle(fromT, toT, object,
                                    object->getCollisionShape(), object->getWorldTransform(), callback);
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
