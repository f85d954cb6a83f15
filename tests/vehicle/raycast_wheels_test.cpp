// The car's wheels must move it exactly as Bullet's raycast vehicle would, to the bit: the
// levels' medals, saved ghosts and the autopilot's lines all stand on it. Two identical worlds,
// one car on Bullet's btRaycastVehicle and one on RaycastWheels, driven tick by tick through
// the same inputs over a drop, a ramp, steering, drive, brakes, rolling and sliding tyres, must
// agree on every float of the chassis and the wheels after every tick. (If a new Bullet changes
// its vehicle, this is what says so.)
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "engine/vehicle/raycast_wheels.h"

namespace vt {
namespace {

constexpr btScalar kTick = 1.0f / 120.0f;

// A flat road with a ramp across it, and a car dropped onto it from a little height.
struct World {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btBoxShape roadShape{btVector3(40, 0.5f, 400)};
  btBoxShape rampShape{btVector3(6, 0.5f, 8)};
  btBoxShape chassisShape{btVector3(0.9f, 0.35f, 2.1f)};
  std::unique_ptr<btRigidBody> road, ramp, chassis;
  btDefaultVehicleRaycaster raycaster{&world};

  World() {
    world.setGravity(btVector3(0, -9.81f, 0));
    road = still(roadShape, btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    ramp = still(rampShape, btTransform(btQuaternion(btVector3(1, 0, 0), -0.25f), btVector3(0, 0.6f, 60)));
    btVector3 inertia;
    chassisShape.calculateLocalInertia(1200, inertia);
    chassis = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(1200, nullptr, &chassisShape, inertia));
    chassis->setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 0), 0.05f), btVector3(0, 1.6f, 0)));
    chassis->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(chassis.get());
  }

  std::unique_ptr<btRigidBody> still(btBoxShape& shape, const btTransform& at) {
    auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &shape));
    body->setWorldTransform(at);
    world.addRigidBody(body.get());
    return body;
  }

  ~World() {
    world.removeRigidBody(chassis.get());
    world.removeRigidBody(ramp.get());
    world.removeRigidBody(road.get());
  }
};

btRaycastVehicle::btVehicleTuning tuning() {
  btRaycastVehicle::btVehicleTuning t;
  t.m_suspensionStiffness = 35;
  t.m_suspensionCompression = 2.4f;
  t.m_suspensionDamping = 3;
  t.m_maxSuspensionTravelCm = 25;
  t.m_frictionSlip = 1.4f;
  t.m_maxSuspensionForce = 1200 * 9.81f * 4;
  return t;
}

const btVector3 kMounts[4] = {{-0.75f, -0.1f, 1.5f}, {0.75f, -0.1f, 1.5f}, {-0.75f, -0.1f, -1.5f}, {0.75f, -0.1f, -1.5f}};

// What the driver does at tick `i`: pull away hard enough to spin the tyres, steer one way and
// the other, over the ramp and through the air, brake, roll free, handbrake turn, drive again.
struct Inputs {
  btScalar steer, engine, brake, rearSlip;
};
Inputs inputsAt(int i) {
  Inputs in{0.35f * std::sin(i * 0.013f), 0, 0, 1.4f};
  if (i < 900) in.engine = i < 200 ? 9000 : 2500;
  else if (i < 1100) in.brake = 60;
  else if (i < 1300) {}  // rolling: no engine, no brake
  else if (i < 1500) in.brake = 10, in.rearSlip = 1.4f * 0.55f, in.steer = 0.5f;
  else in.engine = -1500;
  return in;
}

uint32_t bits(btScalar f) { return std::bit_cast<uint32_t>(f); }

// Every float that goes on into the next tick, or that the game reads.
void expectSame(const btVector3& a, const btVector3& b, const std::string& what) {
  for (int k = 0; k < 3; ++k) ASSERT_EQ(bits(a[k]), bits(b[k])) << what << "[" << k << "]: " << a[k] << " vs " << b[k];
}

TEST(RaycastWheels, MovesTheCarExactlyAsBulletsRaycastVehicleDoes) {
  World bullet, ours;
  btRaycastVehicle vehicle(tuning(), bullet.chassis.get(), &bullet.raycaster);
  vehicle.setCoordinateSystem(0, 1, 2);
  RaycastWheels wheels(*ours.chassis, ours.raycaster);
  for (int w = 0; w < 4; ++w) {
    vehicle.addWheel(kMounts[w], btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.35f, 0.35f, tuning(), w < 2).m_rollInfluence = 0.05f;
    wheels.addWheel(kMounts[w], btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.35f, 0.35f, tuning(), w < 2).m_rollInfluence = 0.05f;
  }

  int airborneTicks = 0, slidingTicks = 0;
  for (int i = 0; i < 1800; ++i) {
    const Inputs in = inputsAt(i);
    for (int w = 0; w < 4; ++w) {
      btWheelInfo& a = vehicle.getWheelInfo(w);
      btWheelInfo& b = wheels.wheel(w);
      a.m_steering = b.m_steering = w < 2 ? in.steer : 0;
      a.m_engineForce = b.m_engineForce = in.engine * 0.25f;
      a.m_brake = b.m_brake = in.brake;
      a.m_frictionSlip = b.m_frictionSlip = w < 2 ? 1.4f : in.rearSlip;
    }
    vehicle.updateVehicle(kTick);
    wheels.update(kTick);
    bullet.world.stepSimulation(kTick, 0, kTick);
    ours.world.stepSimulation(kTick, 0, kTick);

    SCOPED_TRACE("tick " + std::to_string(i));
    const btTransform& ta = bullet.chassis->getWorldTransform();
    const btTransform& tb = ours.chassis->getWorldTransform();
    expectSame(ta.getOrigin(), tb.getOrigin(), "position");
    for (int r = 0; r < 3; ++r) expectSame(ta.getBasis()[r], tb.getBasis()[r], "basis row " + std::to_string(r));
    expectSame(bullet.chassis->getLinearVelocity(), ours.chassis->getLinearVelocity(), "velocity");
    expectSame(bullet.chassis->getAngularVelocity(), ours.chassis->getAngularVelocity(), "spin");
    int onGround = 0;
    bool sliding = false;
    for (int w = 0; w < 4; ++w) {
      const btWheelInfo& a = vehicle.getWheelInfo(w);
      const btWheelInfo& b = wheels.wheel(w);
      const std::string name = "wheel " + std::to_string(w);
      ASSERT_EQ(a.m_raycastInfo.m_isInContact, b.m_raycastInfo.m_isInContact) << name;
      ASSERT_EQ(bits(a.m_raycastInfo.m_suspensionLength), bits(b.m_raycastInfo.m_suspensionLength)) << name;
      ASSERT_EQ(bits(a.m_wheelsSuspensionForce), bits(b.m_wheelsSuspensionForce)) << name;
      ASSERT_EQ(bits(a.m_skidInfo), bits(b.m_skidInfo)) << name;
      ASSERT_EQ(bits(a.m_rotation), bits(b.m_rotation)) << name;
      ASSERT_EQ(bits(a.m_deltaRotation), bits(b.m_deltaRotation)) << name;
      expectSame(a.m_raycastInfo.m_contactPointWS, b.m_raycastInfo.m_contactPointWS, name + " contact");
      expectSame(a.m_raycastInfo.m_contactNormalWS, b.m_raycastInfo.m_contactNormalWS, name + " normal");
      // The drawn pose: Bullet's first one hangs the wheel at a length it never set.
      if (i > 0) {
        const btTransform pose = wheels.pose(w);
        expectSame(a.m_worldTransform.getOrigin(), pose.getOrigin(), name + " drawn at");
        for (int r = 0; r < 3; ++r)
          expectSame(a.m_worldTransform.getBasis()[r], pose.getBasis()[r], name + " drawn basis row " + std::to_string(r));
      }
      onGround += a.m_raycastInfo.m_isInContact;
      sliding |= a.m_raycastInfo.m_isInContact && a.m_skidInfo < 1;
    }
    if (HasFatalFailure()) return;  // the first tick that parts is the one to read
    airborneTicks += onGround == 0;
    slidingTicks += sliding;
  }
  // The drive went where it was meant to: through the air (the drop, the ramp) and with the
  // tyres sliding, not only rolling on the flat.
  EXPECT_GT(airborneTicks, 30);
  EXPECT_GT(slidingTicks, 30);
}

}  // namespace
}  // namespace vt
