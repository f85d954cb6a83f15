#include "engine/vehicle/wheel_raycaster.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

namespace vt {

namespace {

// Track pieces are small triangle meshes (a box is twelve triangles). Walking the bounding-volume
// tree of such a mesh costs more than testing its few triangles one by one.
constexpr int kFewTreeNodes = 63;

const btBvhTriangleMeshShape* smallMesh(const btCollisionShape* shape) {
  if (shape->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) return nullptr;
  auto* mesh = static_cast<const btBvhTriangleMeshShape*>(shape);
  btOptimizedBvh* tree = const_cast<btBvhTriangleMeshShape*>(mesh)->getOptimizedBvh();
  if (!tree || !tree->isQuantized() || tree->getQuantizedNodeArray().size() > kFewTreeNodes) return nullptr;
  return mesh;
}

// The ray against every triangle of a small mesh whose bounds meet the ray's, reporting hits as
// Bullet's own ray test does: in world space, each closer one replacing the last.
void castAgainstTriangles(const btBvhTriangleMeshShape& mesh, const btCollisionObject& object,
                          btCollisionWorld::RayResultCallback& result, const btVector3& from,
                          const btVector3& to) {
  struct Report : btTriangleRaycastCallback {
    Report(const btVector3& a, const btVector3& b, const btCollisionObject& o,
           btCollisionWorld::RayResultCallback& r)
        : btTriangleRaycastCallback(a, b, r.m_flags), object_(o), result_(r) {
      m_hitFraction = r.m_closestHitFraction;
    }
    btScalar reportHit(const btVector3& normal, btScalar fraction, int part, int index) override {
      btCollisionWorld::LocalShapeInfo shape;
      shape.m_shapePart = part;
      shape.m_triangleIndex = index;
      btCollisionWorld::LocalRayResult hit(&object_, &shape, object_.getWorldTransform().getBasis() * normal,
                                           fraction);
      return result_.addSingleResult(hit, true);
    }
    const btCollisionObject& object_;
    btCollisionWorld::RayResultCallback& result_;
  };
  const btTransform toLocal = object.getWorldTransform().inverse();
  const btVector3 a = toLocal * from, b = toLocal * to;
  Report report(a, b, object, result);
  btVector3 min = a, max = a;
  min.setMin(b);
  max.setMax(b);
  mesh.btTriangleMeshShape::processAllTriangles(&report, min, max);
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

bool WheelRaycaster::inside(const btVector3& p) const {
  return p.x() >= min_.x() && p.y() >= min_.y() && p.z() >= min_.z() && p.x() <= max_.x() &&
         p.y() <= max_.y() && p.z() <= max_.z();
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
    if (const btBvhTriangleMeshShape* mesh = smallMesh(object->getCollisionShape())) {
      castAgainstTriangles(*mesh, *object, callback, from, to);
      continue;
    }
    btCollisionWorld::rayTestSingle(fromT, toT, object,
                                    object->getCollisionShape(), object->getWorldTransform(), callback);
  }
}

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  Closest callback(from, to, chassis_);
  if (gathered_ && inside(from) && inside(to))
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
