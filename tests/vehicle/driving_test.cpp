/*
 * Drives the car over ground built for each test and checks its motion: pulling away, braking,
 * reversing, reset, falls, jumps, autopilot routes and keyboard steering. The car spawns above the
 * ground, so many tests let a second pass for it to settle before they measure. A command stays in
 * force until it is replaced, and it comes from the test because the fixture turns player controls
 * off; the keyboard test turns them on again. Speeds read from the car are in km/h and negative in
 * reverse.
 */
#include <algorithm>
#include <cmath>

#include "engine/vehicle/player_controls.h"
#include "vehicle_fixture.h"

namespace vt::test {
namespace {

// Turns the speed gained in one frame into an acceleration, so it has to match the frame time that
// runFrames uses.
constexpr float kFrame = 1.0f / 60.0f;

// The stop sequence, as the pause button and the reset use it.
void stopDead(VehicleController& v, Vec3* pose = nullptr, Quat rot = {}) {
  // The controller's speed and the body's own motion are cleared by separate calls. A null pose
  // gives no new position, and rot is this function's own copy, so its address is good only during
  // the call.
  v.setSpeed(0);
  v.rigidBody()->stopDead(pose, &rot);
}

TEST_F(VehicleTest, CarAcceleratesBrisklyOnAFlatPlaneAndStopsDeadAfterTheStopSequence) {
  flatGround();
  VehicleController& v = car();
  e().advance(1.0);  // settles on its wheels
  EXPECT_EQ(v.wheelsOnGround(), 4);
  v.setCommand({1, 0, 0, false});
  e().advance(5.0);
  EXPECT_GT(v.speed(), 70.0f);
  EXPECT_LE(v.speed(), v.model.topSpeed + 2.0f);

  // Full throttle is still commanded, so without stopping the engine the car would pull away again
  // after the stop.
  v.stopEngine();
  stopDead(v);
  e().runFrames(1);
  const Vec3 stoppedAt = v.gameObject().transform().position();
  e().advance(2.0);
  EXPECT_NEAR(v.speed(), 0.0f, 0.3f);
  EXPECT_LT(distance(v.gameObject().transform().position(), stoppedAt), 0.05f);
}

TEST_F(VehicleTest, PullingAwayDoesNotLurchOrLiftTheNose) {
  flatGround();
  VehicleController& v = car();
  e().advance(1.0);
  v.setCommand({1, 0, 0, false});
  float lastSpeed = v.speed() / 3.6f, peak = 0, maxPitch = 0;
  for (int i = 0; i < 60; ++i) {
    e().runFrames(1);
    float s = v.speed() / 3.6f;
    // Works in m/s: 1 g over a sixtieth of a second is about 0.16 m/s, or 0.59 km/h, of gain per
    // frame.
    peak = std::max(peak, (s - lastSpeed) / kFrame);
    lastSpeed = s;
    // The dot product of forward and up is the sine of the pitch, hence the comparison with
    // sin(5°) below. Taking the absolute value catches a dipping nose too.
    maxPitch = std::max(maxPitch, std::abs(dot(v.gameObject().transform().forward(), Vec3::up())));
  }
  EXPECT_LT(peak, 9.81f);  // under 1 g in any frame
  // Proves the car did move; a parked car would pass both limits.
  EXPECT_GT(lastSpeed, 2.0f);
  EXPECT_LT(maxPitch, std::sin(5 * kDegToRad));
}

TEST_F(VehicleTest, BrakingToAStandstillHoldsTheCarWithoutJitter) {
  flatGround();
  VehicleController& v = car();
  e().advance(1.0);
  v.setCommand({1, 0, 0, false});
  e().advance(3.0);
  v.setCommand({0, 1, 0, false});
  // Gives up after 600 frames, ten seconds, so brakes that never stop the car cannot hang the
  // test.
  for (int i = 0; i < 600 && v.speed() > 0.5f; ++i) e().runFrames(1);
  // Let go of the brake before it turns into reverse; hold the handbrake.
  v.setCommand({0, 0, 0, true});
  e().advance(0.5);
  const Vec3 at = v.gameObject().transform().position();
  float maxSpeed = 0;
  for (int i = 0; i < 120; ++i) {
    e().runFrames(1);
    // Keeps the peak over two seconds, since a jitter could happen to be near zero in the last
    // frame.
    maxSpeed = std::max(maxSpeed, std::abs(v.speed()));
  }
  EXPECT_LT(maxSpeed, 0.2f);
  EXPECT_LT(distance(v.gameObject().transform().position(), at), 0.01f);
}

TEST_F(VehicleTest, BrakeHeldAtAStandstillReverses) {
  flatGround();
  VehicleController& v = car();
  e().advance(1.0);
  v.setCommand({0, 1, 0, false});
  e().advance(3.0);
  EXPECT_LT(v.speed(), -10.0f);
  EXPECT_GT(v.speed(), -32.0f);
}

TEST_F(VehicleTest, StoppedEngineGivesNoDriveAndTheCarRollsOn) {
  flatGround();
  VehicleController& v = car();
  e().advance(1.0);
  v.setCommand({1, 0, 0, false});
  e().advance(3.0);
  const float before = v.speed();
  v.stopEngine();
  e().advance(1.0);
  // The throttle is still held at full, so losing speed shows the engine gives no drive, and
  // keeping over 80% shows that nothing brakes the car.
  EXPECT_LT(v.speed(), before);
  EXPECT_GT(v.speed(), before * 0.8f);
}

TEST_F(VehicleTest, ResetLeavesTheCarStandingAtTheRespawnPose) {
  flatGround();
  VehicleController& v = car();
  e().advance(1.0);
  // Speed and some steering give the reset real motion to clear.
  v.setCommand({1, 0, 0.4f, false});
  e().advance(3.0);
  Vec3 respawn{20, 0.8f, -15};
  const Quat heading = Quat::fromEuler({0, 135, 0});
  // Lets go of the throttle, which would otherwise drive the car away from the respawn pose.
  v.setCommand({});
  stopDead(v, &respawn, heading);
  EXPECT_EQ(v.speed(), 0.0f);
  e().advance(1.5);
  const Transform& t = v.gameObject().transform();
  EXPECT_NEAR(t.position().x, respawn.x, 0.05f);
  EXPECT_NEAR(t.position().z, respawn.z, 0.05f);
  EXPECT_LT(angleBetween(t.rotation(), heading), 1.5f);
  EXPECT_NEAR(v.speed(), 0.0f, 0.2f);
  EXPECT_EQ(v.wheelsOnGround(), 4);
}

TEST_F(VehicleTest, FallingFastOntoThinGeometryDoesNotPassThrough) {
  flatGround(0);
  VehicleController& v = car({0, 30, 0});
  e().runFrames(1);
  // At 45 m/s the car covers 0.75 m in a sixtieth of a second, against ground that has no
  // thickness.
  v.rigidBody()->setVelocity({0, -45, 0});
  e().advance(3.0);
  EXPECT_GT(v.gameObject().transform().position().y, 0.0f);
  EXPECT_GT(upright(v.gameObject()), 0.9f);
}

// A ramp up to 6 m, a 14 m gap and a landing deck at 4 m: the car takes off at speed, flies
// straight and comes down on its wheels.
TEST_F(VehicleTest, JumpOffARampLandsUpright) {
  const float w = 6;
  quad("Approach", {-w, 0, -60}, {-w, 0, 0}, {w, 0, 0}, {w, 0, -60});
  quad("Ramp", {-w, 0, 0}, {-w, 6, 25}, {w, 6, 25}, {w, 0, 0});
  quad("Deck", {-w, 4, 39}, {-w, 4, 140}, {w, 4, 140}, {w, 4, 39});
  VehicleController& v = car({0, 1, -50});
  // Points and speeds pair up by position: 90 up to the lip of the ramp at z 25, then 50 and 40 to
  // slow down on the deck.
  v.autopilot().setWaypoints({{0, 0, -40}, {0, 0, 0}, {0, 6, 25}, {0, 4, 60}, {0, 4, 130}},
                             {90, 90, 90, 50, 40});
  v.setAutopilot(true);
  float lowest = 100;
  bool flew = false;
  for (int i = 0; i < 60 * 8; ++i) {
    e().runFrames(1);
    const Vec3 p = v.gameObject().transform().position();
    // Samples only the middle of the gap, from 2 m past the lip to 2 m short of the deck. If the
    // car never got there, lowest would stay at 100 and pass, which is why flew is checked as
    // well.
    if (p.z > 27 && p.z < 37) {
      flew = flew || v.wheelsOnGround() == 0;
      lowest = std::min(lowest, p.y);
    }
  }
  const Transform& t = v.gameObject().transform();
  EXPECT_TRUE(flew);
  EXPECT_GT(lowest, 3.0f);  // never dropped into the gap
  EXPECT_GT(t.position().z, 45.0f);
  // An upright value of 0.95 allows a lean of about 18 degrees.
  EXPECT_GT(upright(v.gameObject()), 0.95f);
  EXPECT_EQ(v.wheelsOnGround(), 4);
}

TEST_F(VehicleTest, AutopilotFollowsARouteRoundACornerToItsEnd) {
  flatGround();
  VehicleController& v = car();
  v.autopilot().setWaypoints({{0, 0, 10}, {0, 0, 60}, {20, 0, 80}, {60, 0, 80}, {90, 0, 80}});
  v.setAutopilot(true);
  e().advance(15.0);
  EXPECT_TRUE(v.autopilot().finished());
  const Vec3 p = v.gameObject().transform().position();
  EXPECT_NEAR(p.z, 80.0f, 3.0f);
  EXPECT_GT(p.x, 85.0f);
  EXPECT_LT(std::abs(v.speed()), 5.0f);
}

TEST_F(VehicleTest, HeadlessDrivingIsDeterministic) {
  // Each run builds and tears down its own world, so the two share no state. The results are
  // compared exactly, without a tolerance.
  auto run = [&] {
    SetUp();
    flatGround();
    VehicleController& v = car();
    v.autopilot().setWaypoints({{0, 0, 20}, {15, 0, 40}, {15, 0, 90}});
    v.setAutopilot(true);
    e().advance(6.0);
    Vec3 p = v.gameObject().transform().position();
    Quat q = v.gameObject().transform().rotation();
    TearDown();
    return std::vector<float>{p.x, p.y, p.z, q.x, q.y, q.z, q.w};
  };
  EXPECT_EQ(run(), run());
}

TEST_F(VehicleTest, CurrentInstanceIsTheActiveCar) {
  VehicleController& a = car({0, 1, 0});
  EXPECT_EQ(VehicleController::current(e()), &a);
  VehicleController& b = car({10, 1, 0});
  EXPECT_EQ(VehicleController::current(e()), &b);
  // Switching off the current car leaves none, even though a is still active. It becomes current
  // again only when it is itself reactivated.
  b.gameObject().setActive(false);
  EXPECT_EQ(VehicleController::current(e()), nullptr);
  a.gameObject().setActive(false);
  a.gameObject().setActive(true);
  EXPECT_EQ(VehicleController::current(e()), &a);
}

TEST_F(VehicleTest, KeyboardDrivesTheCarAndItsSteeringEasesInAndOut) {
  flatGround();
  VehicleController& v = car();
  v.usePlayerControls = true;
  e().advance(1.0);
  e().input().queueKey("w", true);
  e().advance(2.0);
  EXPECT_GT(v.speed(), 20.0f);
  e().input().queueKey("w", false);
  e().input().queueKey("left", true);
  e().runFrames(1);
  EXPECT_EQ(v.command().throttle, 0.0f);
  // A key tapped for one frame nudges the wheel; it does not throw it to full lock.
  EXPECT_LT(v.command().steer, 0.0f);
  EXPECT_GT(v.command().steer, -0.1f);
  // Held, it eases in to the lock the speed allows, which is less the faster the car goes.
  e().advance(DigitalSteering::kRampUpSeconds + 0.05);
  const float held = v.command().steer;
  // The lock is taken from the speed at this moment, as the car is coasting and slowing while the
  // key is held.
  EXPECT_NEAR(held, -DigitalSteering::lockAt(v.speed()), 0.05f);
  EXPECT_GT(held, -0.9f) << "at speed a held key asks for less than full lock";
  // Let go, it returns smoothly rather than at once.
  e().input().queueKey("left", false);
  e().runFrames(1);
  EXPECT_LT(v.command().steer, 0.0f);
  EXPECT_GT(v.command().steer, held);
  e().advance(DigitalSteering::kReturnSeconds + 0.05);
  // Exactly zero: the return has to land on the centre and not merely come close to it.
  EXPECT_EQ(v.command().steer, 0.0f);
}

TEST(DigitalSteering, RampsTowardsTheLockOfTheSpeed) {
  struct Case {
    float speedKmh, lock;
  };
  const float k = DigitalSteering::kFullLockBelowKmh;
  // Full lock holds up to k in either direction, then shrinks as k divided by the speed: half at
  // 2k, a third at 3k.
  for (Case c : {Case{0, 1}, Case{k, 1}, Case{-k, 1}, Case{2 * k, 0.5f}, Case{3 * k, 1.0f / 3}}) {
    EXPECT_NEAR(DigitalSteering::lockAt(c.speedKmh), c.lock, 1e-4f) << c.speedKmh;
  }
  DigitalSteering s;
  const float dt = 1.0f / 60;
  int frames = 0;
  while (s.step(1, 0, dt) < 1 && frames < 1000) ++frames;
  // The loop does not count the step that reaches full lock, hence the + 1. The cap of 1000 frames
  // ends a ramp that never arrives.
  EXPECT_NEAR((frames + 1) * dt, DigitalSteering::kRampUpSeconds, 2 * dt);
  // Turning the other way goes back through the centre at the return rate.
  frames = 0;
  while (s.step(-1, 0, dt) > 0 && frames < 1000) ++frames;
  EXPECT_NEAR((frames + 1) * dt, DigitalSteering::kReturnSeconds, 2 * dt);
}

}  // namespace
}  // namespace vt::test
