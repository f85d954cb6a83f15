/*
 * Runs small scenes through the physics world and checks the poses that reach the scene objects,
 * along with the world's tick and body counts. Bodies are built with the fixture's helpers, the
 * engine is advanced by seconds or frames, and the results are read from the object transforms, so
 * stepping and write-back are tested together. Transfer the other way is covered too, when the
 * game moves an object or sets a body's pose. Tests that need several worlds call SetUp and
 * TearDown themselves for every round.
 */
#include <cmath>

#include "physics_fixture.h"

namespace vt::test {
namespace {

TEST_F(PhysicsTest, FallingBodyLandsOnGroundAndWritesItsPoseBack) {
  ground();
  SceneObject& b = box("Crate", {0, 5, 0});
  e().advance(3.0);
  EXPECT_NEAR(b.transform().position().y, 0.5f, 0.05f);
  // 360 ticks in 3 s means the world steps 120 times per second.
  EXPECT_EQ(world->tickCount(), 360u);
}

TEST_F(PhysicsTest, AutoSimulationOffFreezesEveryBodyAndOnResumesIt) {
  ground();
  SceneObject& falling = box("Falling", {0, 20, 0});
  SceneObject& sliding = box("Sliding", {5, 0.5f, 0});
  e().runFrames(2);
  sliding.getComponent<RigidBody>()->setVelocity({3, 0, 0});
  e().runFrames(10);
  // Taken while both boxes are moving, so the exact comparisons below would catch even a single
  // extra tick.
  const Vec3 fallAt = falling.transform().position(), slideAt = sliding.transform().position();
  const uint64_t ticks = world->tickCount();

  world->setAutoSimulation(false);
  e().advance(1.0);
  EXPECT_EQ(world->tickCount(), ticks);
  EXPECT_EQ(falling.transform().position(), fallAt);
  EXPECT_EQ(sliding.transform().position(), slideAt);

  world->setAutoSimulation(true);
  e().runFrames(10);
  EXPECT_LT(falling.transform().position().y, fallAt.y);
}

// With no gravity a body keeps its velocity, so distance is exactly velocity times game time.
TEST_F(PhysicsTest, TimeScaleScalesDistanceInTheSameRealTime) {
  struct Case {
    float scale;
    float expected;
  };
  for (Case c : {Case{1.0f, 10.0f}, Case{0.5f, 5.0f}, Case{0.0f, 0.0f}}) {
    // Replaces the world gtest already set up. The fixture's own TearDown later finds empty
    // pointers, which is harmless.
    SetUp();
    world->setGravity({0, 0, 0});
    SceneObject& b = box("Mover", {0, 0, 0});
    b.getComponent<RigidBody>()->linearDamping = 0;
    b.getComponent<RigidBody>()->setVelocity({10, 0, 0});
    // At 0.5 the mover covers 10 * 0.5 * 1 s = 5 units; at 0 it must not move at all.
    e().time().setTimeScale(c.scale);
    e().advance(1.0);
    EXPECT_NEAR(b.transform().position().x, c.expected, 0.02f) << "time scale " << c.scale;
    TearDown();
  }
}

TEST_F(PhysicsTest, TeleportedObjectCarriesItsBodyAlong) {
  ground();
  SceneObject& b = box("Crate", {0, 0.5f, 0});
  e().advance(0.5);
  b.transform().setPosition({30, 10, 0});  // the game moves the object, not the body
  e().runFrames(1);
  EXPECT_NEAR(b.transform().position().x, 30.0f, 0.01f);
  // One frame of falling costs far less than half a unit. Had the body stayed behind, the
  // write-back would have pulled the crate down to about 0.5.
  EXPECT_GT(b.transform().position().y, 9.5f);
}

TEST_F(PhysicsTest, KinematicSwitchLeavesTheBodyAtRestWhereItWasPut) {
  ground();
  SceneObject& b = box("Crate", {0, 0.5f, 0});
  auto& rb = *b.getComponent<RigidBody>();
  e().runFrames(2);
  rb.setVelocity({8, 0, 0});
  e().runFrames(20);
  rb.setKinematic(true);
  // Cleared before the body turns dynamic again, so that the slide at 8 units per second does not
  // resume from the new place.
  rb.setVelocity({});
  rb.setPose({-10, 0.5f, 0}, Quat::fromEuler({0, 90, 0}));
  rb.setKinematic(false);
  e().advance(1.0);
  EXPECT_NEAR(b.transform().position().x, -10.0f, 0.01f);
  EXPECT_NEAR(rb.velocity().length(), 0.0f, 0.01f);
}

TEST_F(PhysicsTest, KinematicBodyIgnoresGravityAndVelocity) {
  SceneObject& b = box("Lift", {0, 5, 0});
  auto& rb = *b.getComponent<RigidBody>();
  rb.setKinematic(true);
  rb.setVelocity({5, 0, 0});
  e().advance(1.0);
  EXPECT_EQ(b.transform().position(), (Vec3{0, 5, 0}));
}

TEST_F(PhysicsTest, DestroyedAndDeactivatedObjectsLeaveTheWorldAtOnce) {
  SceneObject& a = box("A", {0, 5, 0});
  SceneObject& b = box("B", {3, 5, 0});
  e().runFrames(1);
  ASSERT_EQ(world->bodyCount(), 2u);
  e().destroy(a);
  // No frame runs between the change and the count, so removal must be immediate; the return of B
  // is given one frame.
  EXPECT_EQ(world->bodyCount(), 1u);
  b.setActive(false);
  EXPECT_EQ(world->bodyCount(), 0u);
  b.setActive(true);
  e().runFrames(1);
  EXPECT_EQ(world->bodyCount(), 1u);
}

TEST_F(PhysicsTest, MeshColliderHoldsABodyAndBadMeshesAreRefusedWithALogLine) {
  SceneObject& track = e().createObject("Track");
  auto& mesh = track.addComponent<MeshCollider>();
  mesh.vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
  // Both triangles are wound so that their normals point up, towards the falling crate.
  mesh.indices = {0, 2, 1, 0, 3, 2};
  SceneObject& broken = e().createObject("Broken");
  // This mesh has no vertices, so its indices are all out of range; it must be refused without
  // disturbing the track.
  broken.addComponent<MeshCollider>().indices = {0, 1, 7};
  SceneObject& b = box("Crate", {0, 3, 0});
  e().advance(2.0);
  EXPECT_NEAR(b.transform().position().y, 0.5f, 0.05f);
  EXPECT_TRUE(e().log().contains("mesh collider of Broken indexes past its vertices"));
}

// Same inputs, same result, to the last bit: levels are proven by replaying headless runs.
TEST_F(PhysicsTest, RunsAreDeterministic) {
  // Each call builds a new engine and world, so nothing carries over. The boxes overlap sideways
  // and start 1.1 apart in height, so they collide on the way down and contact solving is compared
  // as well.
  auto run = [&] {
    SetUp();
    ground();
    std::vector<SceneObject*> boxes;
    for (int i = 0; i < 6; ++i)
      boxes.push_back(&box("B" + std::to_string(i), {i * 0.3f, 1.0f + i * 1.1f, i * 0.2f}));
    e().advance(3.0);
    std::vector<float> out;
    for (SceneObject* o : boxes) {
      Vec3 p = o->transform().position();
      out.insert(out.end(), {p.x, p.y, p.z});
    }
    TearDown();
    return out;
  };
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace vt::test
