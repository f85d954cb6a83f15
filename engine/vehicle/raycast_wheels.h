#pragma once
// The car's wheels on their suspension rays, one tick at a time: Bullet's raycast vehicle model
// (a spring and damper along each wheel's ray, sideways grip and rolling resistance where the
// tyre meets the ground), worked out here with the same operations in the same order as Bullet's
// btRaycastVehicle, so every drive comes out the same to the last bit. What it leaves out is the
// work Bullet's class repeats every tick: the wheels' places on the chassis were worked out twice,
// the body under each wheel was reset once per wheel on the ground, and each wheel's whole pose
// was found for the physics, which needs only its axle; the rest of the pose is found when
// something draws the wheel.
//
// Axes are the car's: x to the right, y up, z forward.
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

namespace vt {

class RaycastWheels {
 public:
  using Tuning = btRaycastVehicle::btVehicleTuning;

  RaycastWheels(btRigidBody& chassis, btVehicleRaycaster& raycaster) : chassis_(chassis), raycaster_(raycaster) {}

  // A wheel whose suspension hangs from `mountCS` (chassis space) along `downCS`, turning about
  // `axleCS`. The wheel starts at rest, its spring at its rest length.
  btWheelInfo& addWheel(const btVector3& mountCS, const btVector3& downCS, const btVector3& axleCS,
                        btScalar restLength, btScalar radius, const Tuning& tuning, bool front);

  int count() const { return static_cast<int>(wheels_.size()); }
  btWheelInfo& wheel(int i) { return wheels_[i].info; }
  const btWheelInfo& wheel(int i) const { return wheels_[i].info; }

  // One tick: the rays, the springs' push and the tyres' grip applied to the chassis as impulses.
  void update(btScalar step);

  // The wheel's pose in the world as the last tick left it, for drawing.
  btTransform pose(int i) const;

 private:
  struct Wheel {
    explicit Wheel(btWheelInfoConstructionInfo& ci);
    btWheelInfo info;
    // The wheel's turn by its steering and its spin, and its frame upright on the chassis: the
    // wheel's basis is their product. The tyre's grip needs only its axle; drawing needs it all.
    btMatrix3x3 steerSpin;
    btMatrix3x3 upright;
    btVector3 origin{0, 0, 0};
    btVector3 axle{0, 0, 0};     // in the ground's plane, for the grip across the tyre
    btVector3 forward{0, 0, 0};  // in the ground's plane, for the grip along it
    btScalar sideImpulse = 0, forwardImpulse = 0;
  };

  void placeOnChassis(Wheel& w, const btTransform& chassis) const;
  void castRay(Wheel& w);
  void springs();
  void pushChassis(btScalar step);
  void grip(btScalar step);
  void spin(btScalar step);

  btRigidBody& chassis_;
  btVehicleRaycaster& raycaster_;
  // What a wheel on the ground pushes against: a body nothing moves, as Bullet's vehicle uses
  // for every ground (it does not push moving bodies).
  btRigidBody ground_{0, nullptr, nullptr};
  std::vector<Wheel> wheels_;
};

}  // namespace vt
