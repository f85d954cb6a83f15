#pragma once
// A fresh engine with a physics world per test, and small builders for the scenes the tests need.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/physics/components.h"
#include "engine/physics/physics_world.h"

namespace vt::test {

// Records every trigger entry reported to its object, with the other object's name and tag.
class TriggerLog : public Behaviour {
  VT_BEHAVIOUR(TriggerLog)
 public:
  std::vector<std::string> entries;
  void onTriggerEnter(SceneObject& other) override {
    entries.push_back(other.name() + ":" + other.tag());
  }
};

class PhysicsTest : public ::testing::Test {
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

  SceneObject& ground(float y = 0) {
    SceneObject& g = e().createObject("Ground");
    g.transform().setPosition({0, y - 0.5f, 0});
    auto& box = g.addComponent<BoxCollider>();
    box.size = {400, 1, 400};
    return g;
  }

  SceneObject& box(std::string name, Vec3 at, float mass = 1.0f) {
    SceneObject& o = e().createObject(std::move(name));
    o.transform().setPosition(at);
    o.addComponent<BoxCollider>();
    o.addComponent<RigidBody>().mass = mass;
    return o;
  }

  SceneObject& trigger(std::string name, std::string tag, Vec3 at, Vec3 size) {
    SceneObject& o = e().createObject(std::move(name));
    o.setTag(std::move(tag));
    o.transform().setPosition(at);
    auto& c = o.addComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = true;
    o.addComponent<TriggerLog>();
    return o;
  }

  std::unique_ptr<Engine> engine;
  std::unique_ptr<PhysicsWorld> world;
};

}  // namespace vt::test
