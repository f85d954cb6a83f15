#pragma once
// The car's physics inside each tick: the raycast vehicle's wheels (raycast_wheels.h) plus the
// arcade handling that makes elevated ramps fun. It runs as a Bullet action, so every force is applied inside the tick's
// single step. The raycast vehicle has known pitfalls that this class works around:
//   - pulling away, the whole engine force arrives as one forward impulse and the car lurches:
//     drive force ramps up and is capped by what the tyres can carry;
//   - braking at a standstill, the brake impulse overshoots and flips sign every tick, so the car
//     jitters: below walking pace with no throttle the car is held still instead of braked;
//   - at speed the chassis can pass through thin track pieces between ticks: the chassis sweeps
//     (continuous collision) and the rays are long enough to catch the road before the body.
#include <cstdint>
#include <functional>
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "engine/core/math.h"
#include "engine/vehicle/car_model.h"
#include "engine/vehicle/drive_command.h"

namespace vt {

class PhysicsWorld;
class RaycastWheels;
class WheelRaycaster;

// Where the wheels sit, derived from the car's size; the controller builds the chassis box from it.
struct CarGeometry {
  Vec3 chassisCenter{};  // of the chassis box, relative to the body origin (the centre of mass)
  Vec3 chassisSize{};
  float wheelRadius = 0.35f;
  float suspensionRest = 0.3f;
  Vec3 wheelPoints[4];  // front left, front right, rear left, rear right, at the suspension top

  static CarGeometry of(const CarModel& model);
};

// What a driver (the autopilot) needs to know about the car, read inside the tick.
struct CarState {
  Vec3 position{};
  Quat rotation{};
  float speedKmh = 0;  // signed along the car's forward axis
  int wheelsOnGround = 0;
};

class VehicleDynamics : public btActionInterface {
 public:
  VehicleDynamics(PhysicsWorld& world, uint64_t chassisObjectId, const CarModel& model);
  ~VehicleDynamics() override;

  // The command of the next ticks, or a source asked every tick (the autopilot).
  void setCommand(DriveCommand c) { command_ = c; }
  void setCommandSource(std::function<DriveCommand(const CarState&)> source) { source_ = std::move(source); }
  void setEngineRunning(bool on) { engineOn_ = on; }

  float speedKmh() const;
  // Sets the speed along the car's heading; 0 stops it dead, wheels and drive included.
  void setSpeedKmh(float kmh);
  int wheelsOnGround() const { return wheelsOnGround_; }
  CarState state() const;
  // World pose of a wheel, for drawing.
  bool wheelPose(int wheel, Vec3& position, Quat& rotation) const;

  void updateAction(btCollisionWorld* world, btScalar dt) override;
  void debugDraw(btIDebugDraw*) override {}

 private:
  void attach(btRigidBody* chassis);
  DriveCommand pickCommand();
  void applyDrive(const DriveCommand& c, float forwardSpeed, float dt);
  void applyAssists(float forwardSpeed, float dt);
  void gatherAroundWheels();

  PhysicsWorld& world_;
  uint64_t chassisObjectId_;
  CarModel model_;
  CarGeometry geometry_;
  btRigidBody* chassis_ = nullptr;
  std::unique_ptr<WheelRaycaster> raycaster_;
  std::unique_ptr<RaycastWheels> wheels_;
  DriveCommand command_;
  std::function<DriveCommand(const CarState&)> source_;
  bool engineOn_ = true;
  float drive_ = 0;   // the drive force now, ramped toward what the throttle asks
  float steer_ = 0;   // the steering angle now, in radians
  int wheelsOnGround_ = 0;
};

}  // namespace vt
