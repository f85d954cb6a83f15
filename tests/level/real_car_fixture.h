#pragma once
// The level with the real car, started the way the command line starts it: physics, the vehicle
// and the chase camera as the game runs them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/game_app.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/level/Car_Manager.h"
#include "tests/core/test_support.h"

class RealCarTest : public testing::Test {
 protected:
  ~RealCarTest() override {
    run.reset();
    std::error_code ec;
    if (!scratchDir_.empty()) std::filesystem::remove_all(scratchDir_, ec);
  }
  // Starts a level (0: free mode) with the first car; `autopilot` drives it from the start.
  // Without `dataDir` the run keeps its saves in a fresh folder of its own.
  void start(int level, bool autopilot = true, bool pastHelp = true, std::string dataDir = {}) {
    app::Options o;
    if (dataDir.empty()) dataDir = scratchDir();
    o.dataDir = std::move(dataDir);
    o.headless = true;
    o.autoplay = autopilot;
    o.car = 0;
    if (level == 0) o.freeMode = true;
    else o.level = level;
    std::string error;
    run.reset();  // the previous run goes first, in its own order of destruction
    run = std::make_unique<app::Run>();
    ASSERT_TRUE(app::prepare(o, true, *run, error)) << error;
    if (pastHelp) e().prefs().setString("IsFirst", "false");
    ASSERT_TRUE(runUntil([this] { return Car_Manager::instance && vt::VehicleController::current(e()); }, 5));
  }
  vt::Engine& e() { return *run->engine; }
  vt::SceneObject& car() { return Car_Manager::instance->gameObject(); }
  vt::VehicleController& controller() { return *vt::VehicleController::current(e()); }
  bool runUntil(const std::function<bool()>& done, double seconds) {
    for (int frames = 0; frames < seconds * 60; ++frames) {
      if (done()) return true;
      e().frame(vt::Time::kFixedFrame);
    }
    return done();
  }
  float uprightness() { return vt::dot(car().transform().rotation().up(), vt::Vec3::up()); }

  // A fresh, empty data folder for this test (one per test, emptied between starts).
  std::string scratchDir() {
    if (!scratchDir_.empty()) {
      run.reset();
      std::error_code ec;
      std::filesystem::remove_all(scratchDir_, ec);
    }
    scratchDir_ = vt::test::tempDir("vt-car");
    return scratchDir_;
  }

  std::unique_ptr<app::Run> run;

 private:
  std::string scratchDir_;
};
