#pragma once
// A fresh engine with the game registered and the level scene loaded, plus helpers to drive the
// car's triggers by hand (the way the physics reports them).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/scene/engine.h"
#include "engine/visuals/scene_visuals.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/level/Car_Manager.h"
#include "game/level/GameManager.h"
#include "game/level/Timer.h"
#include "game/scenes/GameContent.h"
#include "game/state/StaticDataHandler.h"
#include "core/test_support.h"

namespace level_test {

class LevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = vt::test::tempDir("vt-level");
    engine = std::make_unique<vt::Engine>(vt::EngineConfig{dataDir, false, false});
    engine->setService<vt::RenderSettings>(&render);
    game::registerGameContent(*engine);
    audio = vt::installAudio(*engine);
  }
  void TearDown() override {
    audio.reset();
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
  vt::Engine& e() { return *engine; }

  // Loads the level scene as a player past the first-run help would, and waits until the car,
  // the track and the respawn points are in place.
  void startLevel(int level, bool freeMode = false, const char* scene = "InGame", bool pastHelp = true) {
    if (pastHelp) e().prefs().setString("IsFirst", "false");
    e().prefs().setInt("Freemode", freeMode ? 1 : 0);
    StaticDataHandler::instance().SelectedLevel = level;
    ASSERT_TRUE(e().scenes().switchNow(scene));
  }
  void startAndSettle(int level, bool freeMode = false) {
    startLevel(level, freeMode);
    e().advance(2.1);
    ASSERT_NE(Car_Manager::instance, nullptr);
  }
  GameManager& gm() { return *GameManager::instance; }
  Car_Manager& car() { return *Car_Manager::instance; }
  vt::SceneObject& carObject() { return car().gameObject(); }
  // The reset acts only on a car that has a vehicle controller.
  void giveController() {
    if (!carObject().getComponent<vt::VehicleController>()) carObject().addComponent<vt::VehicleController>();
  }
  vt::SceneObject& tagged(const std::string& tag) {
    vt::SceneObject& o = e().createObject("trigger " + tag);
    o.setTag(tag);
    return o;
  }
  void touch(vt::SceneObject& trigger) { car().onTriggerEnter(trigger); }
  bool shown(const vt::ObjectRef& page) { return page.activeSelf(); }

  std::string dataDir;
  vt::RenderSettings render;
  std::unique_ptr<vt::Engine> engine;
  std::unique_ptr<vt::AudioSystem> audio;  // unplugged before the engine goes
};

}  // namespace level_test
