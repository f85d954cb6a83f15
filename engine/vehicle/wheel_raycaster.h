#pragma once
// The wheel rays of one car. Each tick the four suspension rays start within a metre or two of
// one another, so the bodies around the car are gathered from the broadphase once and every ray
// of the tick is tested against that short list: one tree walk a tick instead of one a ray.
// What is the same for every ray of the tick is worked out once, when the list is gathered: which
// bodies a wheel ray may meet at all (not the car's own chassis, not what the collision filter
// keeps out), their bounds, and for a box the pose that takes a ray into the box's own frame.
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace vt {

class WheelRaycaster : public btVehicleRaycaster {
 public:
  WheelRaycaster(btCollisionWorld& world, const btCollisionObject* chassis)
      : world_(world), chassis_(chassis) {}

  // Collects what overlaps the box [min, max] for the rays cast until forget(). Rays that leave
  // the box are cast through the whole world.
  void gather(const btVector3& min, const btVector3& max);
  // Drops the list, which holds plain pointers into the world, before anything else can run.
  void forget() {
    near_.clear();
    gathered_ = false;
  }

  // Wheel rays see every solid body but the car's own chassis, and only bodies Bullet can push
  // against (the raycast vehicle needs a rigid body under each wheel).
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

 private:
  struct Closest : btCollisionWorld::ClosestRayResultCallback {
    Closest(const btVector3& a, const btVector3& b, const btCollisionObject* self)
        : ClosestRayResultCallback(a, b), self_(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return proxy->m_clientObject != self_ && ClosestRayResultCallback::needsCollision(proxy);
    }
    const btCollisionObject* self_;
  };

  // A body of the gathered list, as the rays of this tick need it.
  struct Near {
    btCollisionObject* object;
    btVector3 bounds[2];  // the broadphase's box around it
    bool box;             // a box, met in its own frame with toLocal and halfExtents
    btTransform toLocal;
    btVector3 halfExtents;
  };

  void castThroughList(Closest& callback) const;

  btCollisionWorld& world_;
  const btCollisionObject* chassis_;
  std::vector<Near> near_;
  btVector3 min_{0, 0, 0}, max_{0, 0, 0};
  bool gathered_ = false;
};

}  // namespace vt
