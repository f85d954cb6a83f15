#pragma once
// A fresh engine and physics world per test, with a car and the track pieces the tests drive on.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/components.h"
#include "engine/physics/physics_world.h"
#include "engine/vehicle/vehicle_controller.h"

namespace vt::test {

class VehicleTest : public ::testing::Test {
 protected:
  // Table tests call SetUp again for each case; the old world goes before its engine.
  void SetUp() override {
    world.reset();
    engine = std::make_unique<Engine>(EngineConfig{"", false, false});
    world = installPhysics(*engine);
  }
  void TearDown() override {
    world.reset();
    engine.reset();
  }
  Engine& e() { return *engine; }

  // A thin, single-sided triangle mesh quad: the kind of geometry cars fall through at speed.
  SceneObject& quad(std::string name, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    SceneObject& o = e().createObject(std::move(name));
    auto& m = o.addComponent<MeshCollider>();
    m.vertices = {a, b, c, d};
    m.indices = {0, 1, 2, 0, 2, 3};
    return o;
  }
  SceneObject& flatGround(float y = 0, float half = 500) {
    return quad("Ground", {-half, y, -half}, {-half, y, half}, {half, y, half}, {half, y, -half});
  }

  VehicleController& car(Vec3 at = {0, 1.0f, 0}, Quat rot = {}) {
    SceneObject& o = e().createObject("Car");
    o.setTag("Player");
    o.transform().setPositionAndRotation(at, rot);
    auto& v = o.addComponent<VehicleController>();
    v.usePlayerControls = false;
    return v;
  }

  static float upright(const SceneObject& o) { return dot(o.transform().up(), Vec3::up()); }

  std::unique_ptr<Engine> engine;
  std::unique_ptr<PhysicsWorld> world;
};

}  // namespace vt::test
