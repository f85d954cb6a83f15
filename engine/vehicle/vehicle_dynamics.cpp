#include "engine/vehicle/vehicle_dynamics.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_world.h"
#include "engine/vehicle/raycast_wheels.h"
#include "engine/vehicle/wheel_raycaster.h"

namespace vt {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kReverseTopSpeed = 30.0f / 3.6f;  // m/s
constexpr float kStandstill = 0.4f;               // m/s, below which a car with no throttle is held

float approach(float from, float to, float maxStep) {
  if (std::abs(to - from) <= maxStep) return to;
  return from + (to > from ? maxStep : -maxStep);
}

}  // namespace

CarGeometry CarGeometry::of(const CarModel& model) {
  CarGeometry g;
  const float w = model.size.x, h = model.size.y, l = model.size.z;
  // The chassis box sits above the centre of mass, which keeps the car low and hard to roll.
  g.chassisSize = {w, h * 0.5f, l};
  g.chassisCenter = {0, 0.2f, 0};
  g.wheelRadius = std::clamp(h * 0.27f, 0.3f, 0.42f);
  g.suspensionRest = 0.35f;
  const float y = g.chassisCenter.y - g.chassisSize.y * 0.5f + 0.1f;
  const float x = w * 0.5f - g.wheelRadius * 0.5f;
  const float z = l * 0.5f - g.wheelRadius * 1.4f;
  g.wheelPoints[0] = {-x, y, z};
  g.wheelPoints[1] = {x, y, z};
  g.wheelPoints[2] = {-x, y, -z};
  g.wheelPoints[3] = {x, y, -z};
  return g;
}

VehicleDynamics::VehicleDynamics(PhysicsWorld& world, uint64_t chassisObjectId, const CarModel& model)
    : world_(world), chassisObjectId_(chassisObjectId), model_(model), geometry_(CarGeometry::of(model)) {}

VehicleDynamics::~VehicleDynamics() = default;

void VehicleDynamics::attach(btRigidBody* chassis) {
  chassis_ = chassis;
  raycaster_ = std::make_unique<WheelRaycaster>(world_.bullet(), chassis);
  RaycastWheels::Tuning tuning;
  tuning.m_suspensionStiffness = 35.0f;
  tuning.m_suspensionCompression = 2.4f;  // damping while compressing
  tuning.m_suspensionDamping = 3.0f;      // damping while extending
  tuning.m_maxSuspensionTravelCm = 25.0f;
  tuning.m_frictionSlip = model_.grip;
  // Landings from a jump need several times the car's weight per wheel.
  tuning.m_maxSuspensionForce = model_.mass * kGravity * 4.0f;
  wheels_ = std::make_unique<RaycastWheels>(*chassis, *raycaster_);
  for (int i = 0; i < 4; ++i) {
    btWheelInfo& w = wheels_->addWheel(toBt(geometry_.wheelPoints[i]), btVector3(0, -1, 0),
                                        btVector3(-1, 0, 0), geometry_.suspensionRest,
                                        geometry_.wheelRadius, tuning, i < 2);
    w.m_rollInfluence = 0.05f;  // impulses act low on the body: the car leans less in turns
  }
  drive_ = 0;
  steer_ = 0;
}

DriveCommand VehicleDynamics::pickCommand() {
  DriveCommand c = source_ ? source_(state()) : command_;
  if (!engineOn_) c = {};  // a stopped engine neither drives nor answers the controls
  c.throttle = std::clamp(c.throttle, 0.0f, 1.0f);
  c.brake = std::clamp(c.brake, 0.0f, 1.0f);
  c.steer = std::clamp(c.steer, -1.0f, 1.0f);
  return c;
}

void VehicleDynamics::applyDrive(const DriveCommand& c, float v, float dt) {
  const float top = model_.topSpeed / 3.6f;
  const float speedShare = std::clamp(std::abs(v) / top, 0.0f, 1.0f);
  // Less steering at speed, so a fast straight stays straight under a full key press.
  const float maxSteer = 0.6f + (0.12f - 0.6f) * speedShare;
  steer_ = approach(steer_, c.steer * maxSteer, 2.5f * dt);
  wheels_->wheel(0).m_steering = steer_;
  wheels_->wheel(1).m_steering = steer_;

  float want = 0, brake = 0;
  if (c.throttle > 0) want = c.throttle * model_.engineForce * std::clamp((top - v) / (0.08f * top), 0.0f, 1.0f);
  if (c.brake > 0) {
    if (v > 1.0f) brake = c.brake;
    else want -= c.brake * model_.engineForce * 0.5f * std::clamp((kReverseTopSpeed + v) / 2.0f, 0.0f, 1.0f);
  }
  // The tyres carry at most about 0.9 g, and the force builds up over a quarter second: the
  // raycast vehicle would otherwise hand the whole force to the body as one lurch.
  const float cap = model_.mass * kGravity * 0.9f;
  want = std::clamp(want, -cap, cap);
  if (want * drive_ < 0 || !engineOn_) drive_ = 0;
  drive_ = approach(drive_, want, model_.engineForce * 4.0f * dt);

  const float quarter = 0.25f * dt;
  float brakeImpulse = brake * model_.mass * 9.0f * quarter;
  // Engine braking while running, rolling resistance while not: a car left alone comes to rest.
  if (c.throttle == 0 && c.brake == 0) brakeImpulse = model_.mass * (engineOn_ ? 1.5f : 0.3f) * quarter;
  const float rearBrake = c.handbrake ? std::max(brakeImpulse, model_.mass * 6.0f * quarter) : brakeImpulse;
  for (int i = 0; i < 4; ++i) {
    btWheelInfo& w = wheels_->wheel(i);
    w.m_engineForce = drive_ * 0.25f;
    w.m_brake = i < 2 ? brakeImpulse : rearBrake;
    w.m_frictionSlip = (i >= 2 && c.handbrake) ? model_.grip * 0.55f : model_.grip;
  }

  // Held still rather than braked at a standstill (the brake would jitter there).
  if (engineOn_ && std::abs(v) < kStandstill && c.throttle < 0.05f && (c.brake < 0.05f || c.handbrake) &&
      wheelsOnGround_ >= 3) {
    const btVector3 up = chassis_->getWorldTransform().getBasis().getColumn(1);
    const btVector3 lv = chassis_->getLinearVelocity();
    const btVector3 av = chassis_->getAngularVelocity();
    chassis_->setLinearVelocity(up * lv.dot(up));
    chassis_->setAngularVelocity(av - up * av.dot(up));
    drive_ = 0;
    for (int i = 0; i < 4; ++i) {
      wheels_->wheel(i).m_engineForce = 0;
      wheels_->wheel(i).m_brake = 0;
    }
  }
}

void VehicleDynamics::applyAssists(float v, float dt) {
  const btVector3 worldUp(0, 1, 0);
  const btVector3 up = chassis_->getWorldTransform().getBasis().getColumn(1);
  if (wheelsOnGround_ >= 2) {
    // Downforce grows with speed and reaches 60% of the car's weight at top speed: the car holds
    // a fast ramp instead of skipping over its bumps.
    const float top = model_.topSpeed / 3.6f;
    const float k = 0.6f * model_.mass * kGravity / (top * top);
    chassis_->applyCentralImpulse(-up * (k * v * v * dt));
  } else if (wheelsOnGround_ == 0) {
    // In the air the car levels out and stops tumbling, so it flies straight and lands on its
    // wheels; turning about the vertical is only damped a little.
    const btVector3 av = chassis_->getAngularVelocity();
    const btVector3 yaw = worldUp * av.dot(worldUp);
    btVector3 tumble = av - yaw;
    const btVector3 correction = up.cross(worldUp) * 3.0f;
    tumble += (correction - tumble) * std::min(1.0f, 4.0f * dt);
    chassis_->setAngularVelocity(yaw * (1.0f - std::min(1.0f, 1.0f * dt)) + tumble);
  }
}

// The box every wheel ray of this tick stays in: a ball of the ray's length around each wheel's
// mount point.
void VehicleDynamics::gatherAroundWheels() {
  const btTransform& chassis = chassis_->getCenterOfMassTransform();
  btVector3 min(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), max = -min;
  for (int i = 0; i < wheels_->count(); ++i) {
    const btWheelInfo& w = wheels_->wheel(i);
    const btVector3 mount = chassis * w.m_chassisConnectionPointCS;
    const btScalar reach = w.getSuspensionRestLength() + w.m_wheelsRadius + btScalar(0.05);
    min.setMin(mount - btVector3(reach, reach, reach));
    max.setMax(mount + btVector3(reach, reach, reach));
  }
  raycaster_->gather(min, max);
}

void VehicleDynamics::updateAction(btCollisionWorld*, btScalar dt) {
  btRigidBody* body = world_.findBulletBody(chassisObjectId_);
  if (!body) {
    wheelsOnGround_ = 0;
    return;
  }
  if (body != chassis_ || !wheels_) attach(body);
  if (body->isStaticOrKinematicObject()) {
    drive_ = 0;
    return;
  }
  const btVector3 forward = body->getWorldTransform().getBasis().getColumn(2);
  const float v = body->getLinearVelocity().dot(forward);
  applyDrive(pickCommand(), v, dt);
  gatherAroundWheels();
  wheels_->update(dt);
  raycaster_->forget();
  wheelsOnGround_ = 0;
  for (int i = 0; i < wheels_->count(); ++i)
    if (wheels_->wheel(i).m_raycastInfo.m_isInContact) ++wheelsOnGround_;
  applyAssists(v, dt);
}

float VehicleDynamics::speedKmh() const {
  btRigidBody* body = world_.findBulletBody(chassisObjectId_);
  if (!body || body->isStaticOrKinematicObject()) return 0;
  return body->getLinearVelocity().dot(body->getWorldTransform().getBasis().getColumn(2)) * 3.6f;
}

void VehicleDynamics::setSpeedKmh(float kmh) {
  drive_ = 0;
  if (wheels_)
    for (int i = 0; i < wheels_->count(); ++i) wheels_->wheel(i).m_deltaRotation = 0;
  btRigidBody* body = world_.findBulletBody(chassisObjectId_);
  if (!body || body->isStaticOrKinematicObject()) return;
  const btVector3 forward = body->getWorldTransform().getBasis().getColumn(2);
  body->setLinearVelocity(forward * (kmh / 3.6f));
  if (kmh == 0) {
    body->setAngularVelocity(btVector3(0, 0, 0));
    steer_ = 0;
  }
  body->activate(true);
}

CarState VehicleDynamics::state() const {
  CarState s;
  if (btRigidBody* body = world_.findBulletBody(chassisObjectId_)) {
    s.position = toVt(body->getWorldTransform().getOrigin());
    s.rotation = toVt(body->getWorldTransform().getRotation());
  }
  s.speedKmh = speedKmh();
  s.wheelsOnGround = wheelsOnGround_;
  return s;
}

bool VehicleDynamics::wheelPose(int wheel, Vec3& position, Quat& rotation) const {
  if (!wheels_ || wheel < 0 || wheel >= wheels_->count()) return false;
  const btTransform t = wheels_->pose(wheel);
  position = toVt(t.getOrigin());
  rotation = toVt(t.getRotation());
  return true;
}

}  // namespace vt
