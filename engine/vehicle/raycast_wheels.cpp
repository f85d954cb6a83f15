#include "engine/vehicle/raycast_wheels.h"

#include <BulletDynamics/ConstraintSolver/btContactConstraint.h>

namespace vt {

// Every expression below keeps the order of Bullet's own (btRaycastVehicle.cpp of the version the
// game links): a float operation moved, merged or left out where it is not a no-op would move a
// car by a bit, and over a level that becomes another landing, another medal, another ghost.

btWheelInfo& RaycastWheels::addWheel(const btVector3& mountCS, const btVector3& downCS, const btVector3& axleCS,
                                     btScalar restLength, btScalar radius, const Tuning& tuning, bool front) {
  btWheelInfoConstructionInfo ci;
  ci.m_chassisConnectionCS = mountCS;
  ci.m_wheelDirectionCS = downCS;
  ci.m_wheelAxleCS = axleCS;
  ci.m_suspensionRestLength = restLength;
  ci.m_wheelRadius = radius;
  ci.m_suspensionStiffness = tuning.m_suspensionStiffness;
  ci.m_wheelsDampingCompression = tuning.m_suspensionCompression;
  ci.m_wheelsDampingRelaxation = tuning.m_suspensionDamping;
  ci.m_frictionSlip = tuning.m_frictionSlip;
  ci.m_bIsFrontWheel = front;
  ci.m_maxSuspensionTravelCm = tuning.m_maxSuspensionTravelCm;
  ci.m_maxSuspensionForce = tuning.m_maxSuspensionForce;
  Wheel& w = wheels_.emplace_back(ci);
  placeOnChassis(w, chassis_.getCenterOfMassTransform());
  w.info.m_raycastInfo.m_contactNormalWS = -w.info.m_raycastInfo.m_wheelDirectionWS;
  return w.info;
}

// Bullet's wheel leaves what its rays and springs find unset until its first tick; this one
// starts at rest, hanging at its rest length, so a wheel drawn before the first tick is in place.
RaycastWheels::Wheel::Wheel(btWheelInfoConstructionInfo& ci) : info(ci) {
  btWheelInfo::RaycastInfo& ray = info.m_raycastInfo;
  ray.m_contactNormalWS = ray.m_contactPointWS = ray.m_hardPointWS = btVector3(0, 0, 0);
  ray.m_wheelDirectionWS = ray.m_wheelAxleWS = btVector3(0, 0, 0);
  ray.m_suspensionLength = ci.m_suspensionRestLength;
  ray.m_isInContact = false;
  ray.m_groundObject = nullptr;
  info.m_worldTransform.setIdentity();
  info.m_clientInfo = nullptr;
  info.m_clippedInvContactDotSuspension = 1;
  info.m_suspensionRelativeVelocity = 0;
  info.m_wheelsSuspensionForce = 0;
  info.m_skidInfo = 1;
  steerSpin.setIdentity();
  upright.setIdentity();
}

void RaycastWheels::update(btScalar step) {
  // The chassis does not move within the tick (the impulses change only its speed), so one look
  // at its pose serves all four wheels; Bullet looked twice.
  const btTransform& chassis = chassis_.getCenterOfMassTransform();
  for (Wheel& w : wheels_) placeOnChassis(w, chassis);
  for (Wheel& w : wheels_) castRay(w);
  springs();
  pushChassis(step);
  grip(step);
  spin(step);
}

btTransform RaycastWheels::pose(int i) const {
  const Wheel& w = wheels_[i];
  return btTransform(w.steerSpin * w.upright, w.origin);
}

// Where the wheel hangs this tick, and how it is turned: by its steering about the chassis' up,
// and by its spin about its axle. The pose is drawn with the spring as the last ray left it.
void RaycastWheels::placeOnChassis(Wheel& w, const btTransform& chassis) const {
  btWheelInfo::RaycastInfo& ray = w.info.m_raycastInfo;
  ray.m_isInContact = false;
  ray.m_hardPointWS = chassis(w.info.m_chassisConnectionPointCS);
  ray.m_wheelDirectionWS = chassis.getBasis() * w.info.m_wheelDirectionCS;
  ray.m_wheelAxleWS = chassis.getBasis() * w.info.m_wheelAxleCS;

  const btVector3 up = -ray.m_wheelDirectionWS;
  const btVector3& right = ray.m_wheelAxleWS;
  btVector3 fwd = up.cross(right);
  fwd.normalize();
  const btMatrix3x3 steering(btQuaternion(up, w.info.m_steering));
  const btMatrix3x3 spinning(btQuaternion(right, -w.info.m_rotation));
  w.steerSpin = steering * spinning;
  w.upright.setValue(-right[0], up[0], fwd[0],  //
                     -right[1], up[1], fwd[1],  //
                     -right[2], up[2], fwd[2]);
  w.origin = ray.m_hardPointWS + ray.m_wheelDirectionWS * ray.m_suspensionLength;
}

void RaycastWheels::castRay(Wheel& w) {
  btWheelInfo& wheel = w.info;
  btWheelInfo::RaycastInfo& ray = wheel.m_raycastInfo;
  const btScalar rest = wheel.m_suspensionRestLength1;
  const btScalar length = rest + wheel.m_wheelsRadius;
  const btVector3& from = ray.m_hardPointWS;
  ray.m_contactPointWS = from + ray.m_wheelDirectionWS * length;
  btVehicleRaycaster::btVehicleRaycasterResult hit;
  const void* ground = raycaster_.castRay(from, ray.m_contactPointWS, hit);
  ray.m_groundObject = nullptr;
  if (!ground) {
    // In the air the wheel hangs at rest and pushes nothing.
    ray.m_suspensionLength = rest;
    wheel.m_suspensionRelativeVelocity = 0;
    ray.m_contactNormalWS = -ray.m_wheelDirectionWS;
    wheel.m_clippedInvContactDotSuspension = 1;
    return;
  }
  ray.m_contactNormalWS = hit.m_hitNormalInWorld;
  ray.m_isInContact = true;
  ray.m_groundObject = &ground_;
  ray.m_suspensionLength = hit.m_distFraction * length - wheel.m_wheelsRadius;
  const btScalar travel = wheel.m_maxSuspensionTravelCm * btScalar(0.01);
  const btScalar shortest = rest - travel, longest = rest + travel;
  if (ray.m_suspensionLength < shortest) ray.m_suspensionLength = shortest;
  if (ray.m_suspensionLength > longest) ray.m_suspensionLength = longest;
  ray.m_contactPointWS = hit.m_hitPointInWorld;

  // How fast the spring closes: the chassis' speed at the contact along the ground's normal,
  // taken along the ray. A ray nearly along the ground would divide by almost nothing.
  const btScalar along = ray.m_contactNormalWS.dot(ray.m_wheelDirectionWS);
  const btVector3 atContact = chassis_.getVelocityInLocalPoint(ray.m_contactPointWS - chassis_.getCenterOfMassPosition());
  const btScalar closing = ray.m_contactNormalWS.dot(atContact);
  if (along >= btScalar(-0.1)) {
    wheel.m_suspensionRelativeVelocity = 0;
    wheel.m_clippedInvContactDotSuspension = btScalar(1.0) / btScalar(0.1);
  } else {
    const btScalar inv = btScalar(-1.) / along;
    wheel.m_suspensionRelativeVelocity = closing * inv;
    wheel.m_clippedInvContactDotSuspension = inv;
  }
}

// Spring and damper of every wheel on the ground, as a force per unit of the chassis' mass.
void RaycastWheels::springs() {
  const btScalar chassisMass = btScalar(1.) / chassis_.getInvMass();
  for (Wheel& w : wheels_) {
    btWheelInfo& wheel = w.info;
    if (!wheel.m_raycastInfo.m_isInContact) {
      wheel.m_wheelsSuspensionForce = 0;
      continue;
    }
    const btScalar compressed = wheel.m_suspensionRestLength1 - wheel.m_raycastInfo.m_suspensionLength;
    btScalar force = wheel.m_suspensionStiffness * compressed * wheel.m_clippedInvContactDotSuspension;
    const btScalar closing = wheel.m_suspensionRelativeVelocity;
    const btScalar damping = closing < btScalar(0.0) ? wheel.m_wheelsDampingCompression : wheel.m_wheelsDampingRelaxation;
    force -= damping * closing;
    wheel.m_wheelsSuspensionForce = force * chassisMass;
    if (wheel.m_wheelsSuspensionForce < btScalar(0.)) wheel.m_wheelsSuspensionForce = 0;
  }
}

// Each spring pushes the chassis along the ground's normal at its contact (a wheel in the air
// pushes with nothing, which still goes through the same sums).
void RaycastWheels::pushChassis(btScalar step) {
  for (Wheel& w : wheels_) {
    const btWheelInfo& wheel = w.info;
    btScalar force = wheel.m_wheelsSuspensionForce;
    if (force > wheel.m_maxSuspensionForce) force = wheel.m_maxSuspensionForce;
    const btVector3 impulse = wheel.m_raycastInfo.m_contactNormalWS * force * step;
    chassis_.applyImpulse(impulse, wheel.m_raycastInfo.m_contactPointWS - chassis_.getCenterOfMassPosition());
  }
}

// The tyres' grip: across each tyre on the ground the impulse that stops it sliding sideways,
// along it the engine's push or, without one, rolling resistance and the brake; a tyre asked for
// more than its load allows slides, and both its impulses shrink by the same factor.
void RaycastWheels::grip(btScalar step) {
  int onGround = 0;
  for (Wheel& w : wheels_) {
    if (w.info.m_raycastInfo.m_groundObject) ++onGround;
    w.sideImpulse = 0;
    w.forwardImpulse = 0;
  }

  for (Wheel& w : wheels_) {
    const btWheelInfo::RaycastInfo& ray = w.info.m_raycastInfo;
    if (!ray.m_groundObject) continue;
    // The wheel's axle is the first column of its basis (steerSpin * upright), pointing left.
    w.axle = -btVector3(w.upright.tdotx(w.steerSpin[0]), w.upright.tdotx(w.steerSpin[1]),
                        w.upright.tdotx(w.steerSpin[2]));
    const btVector3& normal = ray.m_contactNormalWS;
    const btScalar proj = w.axle.dot(normal);
    w.axle -= normal * proj;
    w.axle.normalize();
    w.forward = normal.cross(w.axle);
    w.forward.normalize();
    resolveSingleBilateral(chassis_, ray.m_contactPointWS, ground_, ray.m_contactPointWS, btScalar(0.), w.axle,
                           w.sideImpulse, step);
  }

  const btScalar sideFactor = btScalar(1.);
  const btScalar forwardFactor = 0.5;
  bool sliding = false;
  for (Wheel& w : wheels_) {
    btWheelInfo& wheel = w.info;
    const btWheelInfo::RaycastInfo& ray = wheel.m_raycastInfo;
    w.forwardImpulse = 0;
    wheel.m_skidInfo = btScalar(1.);
    if (!ray.m_groundObject) continue;
    btScalar rolling = 0.f;
    if (wheel.m_engineForce != 0.f) {
      rolling = wheel.m_engineForce * step;
    } else {
      // What stops the tyre rolling at the contact, shared by the wheels on the ground, and at
      // most the brake's impulse (none without a brake).
      const btScalar limit = wheel.m_brake ? wheel.m_brake : btScalar(0.f);
      const btVector3& at = ray.m_contactPointWS;
      const btScalar denominator = chassis_.computeImpulseDenominator(at, w.forward) +
                                   ground_.computeImpulseDenominator(at, w.forward);
      const btScalar inverseMass = 1.f / denominator;
      const btVector3 velocity = chassis_.getVelocityInLocalPoint(at - chassis_.getCenterOfMassPosition()) -
                                 ground_.getVelocityInLocalPoint(at - ground_.getCenterOfMassPosition());
      const btScalar relative = w.forward.dot(velocity);
      rolling = -relative * inverseMass / btScalar(onGround);
      btSetMin(rolling, limit);
      btSetMax(rolling, -limit);
    }
    const btScalar most = wheel.m_wheelsSuspensionForce * step * wheel.m_frictionSlip;
    const btScalar mostSquared = most * most;
    w.forwardImpulse = rolling;
    const btScalar x = w.forwardImpulse * forwardFactor;
    const btScalar y = w.sideImpulse * sideFactor;
    const btScalar asked = x * x + y * y;
    if (asked > mostSquared) {
      sliding = true;
      wheel.m_skidInfo *= most / btSqrt(asked);
    }
  }
  if (sliding)
    for (Wheel& w : wheels_)
      if (w.sideImpulse != btScalar(0.) && w.info.m_skidInfo < btScalar(1.)) {
        w.forwardImpulse *= w.info.m_skidInfo;
        w.sideImpulse *= w.info.m_skidInfo;
      }

  for (Wheel& w : wheels_) {
    const btWheelInfo& wheel = w.info;
    btVector3 at = wheel.m_raycastInfo.m_contactPointWS - chassis_.getCenterOfMassPosition();
    if (w.forwardImpulse != btScalar(0.)) chassis_.applyImpulse(w.forward * w.forwardImpulse, at);
    if (w.sideImpulse != btScalar(0.)) {
      const btVector3 side = w.axle * w.sideImpulse;
      // The sideways push acts nearer the chassis' centre of mass, by the wheel's roll influence,
      // so the car leans less in a turn. (The ground would take the opposite push, but nothing
      // moves it.)
      const btVector3 up = chassis_.getCenterOfMassTransform().getBasis().getColumn(1);
      at -= up * (up.dot(at) * (1.f - wheel.m_rollInfluence));
      chassis_.applyImpulse(side, at);
    }
  }
}

// The wheels turn with the ground passing under them; in the air they spin down slowly.
void RaycastWheels::spin(btScalar step) {
  const btMatrix3x3& basis = chassis_.getCenterOfMassTransform().getBasis();
  for (Wheel& w : wheels_) {
    btWheelInfo& wheel = w.info;
    const btWheelInfo::RaycastInfo& ray = wheel.m_raycastInfo;
    const btVector3 velocity = chassis_.getVelocityInLocalPoint(ray.m_hardPointWS - chassis_.getCenterOfMassPosition());
    if (ray.m_isInContact) {
      btVector3 fwd(basis[0][2], basis[1][2], basis[2][2]);
      const btScalar proj = fwd.dot(ray.m_contactNormalWS);
      fwd -= ray.m_contactNormalWS * proj;
      wheel.m_deltaRotation = (fwd.dot(velocity) * step) / wheel.m_wheelsRadius;
    }
    wheel.m_rotation += wheel.m_deltaRotation;
    wheel.m_deltaRotation *= btScalar(0.99);
  }
}

}  // namespace vt
