#pragma once
// A fresh engine and physics world per test, with a car and the track pieces the tests drive on.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/physics/components.h"
#include "engine/physics/physics_world.h"
#include "engine/vehicle/vehicle_controller.h"
#include "physics/physics_fixture.h"

namespace vt::test {

// The physics fixture's engine and world, plus the car's kinds of ground.
class VehicleTest : public PhysicsTest {
 protected:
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

};

}  // namespace vt::test
