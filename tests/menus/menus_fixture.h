#pragma once
// The game as a player starts it, headless: the real scenes from content/scenes, the platform
// services with remote values served from a file, a fresh data folder per test, and helpers to
// press what a player presses and to read what was logged.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/game_app.h"
#include "core/test_support.h"
#include "engine/services/notifications.h"
#include "game/menus/MenuScript.h"
#include "game/state/StaticDataHandler.h"

namespace vt::test {

class MenusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = tempDir("vt-menus");
    MenuScript::from_completepage = MenuScript::to_theme_page = false;
  }
  void TearDown() override {
    run.reset();  // members go in reverse order: the services' threads stop while the engine lives
    MenuScript::from_completepage = MenuScript::to_theme_page = false;
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }

  // Starts the game at `scene` (the launch scene when empty) with the server's values `remote`
  // and the service knobs `knobs` ("ads.interstitial.fill=0", ...).
  void start(const std::string& scene = {}, const nlohmann::json& remote = nlohmann::json::object(),
             std::vector<std::string> knobs = {}, bool online = true) {
    app::Options o;
    o.headless = true;
    o.dataDir = dataDir;
    o.scene = scene;
    o.online = online;
    o.offline = !online;
    o.remoteConfig = dataDir + "/remote.json";
    std::ofstream(o.remoteConfig) << remote.dump();
    o.extra = std::move(knobs);
    std::string error;
    run = std::make_unique<app::Run>();
    ASSERT_TRUE(app::prepare(o, true, *run, error)) << error;
    e().log().setEcho(false);
  }
  Engine& e() { return *run->engine; }

  void frames(int n) { e().runFrames(n); }
  // Frames until `scene` is active, at most `seconds` of game time; the game time it came at.
  double untilScene(const std::string& scene, double seconds = 30) {
    const double end = e().time().time() + seconds;
    while (e().scenes().activeScene() != scene && e().time().time() < end) frames(1);
    return e().scenes().activeScene() == scene ? e().time().time() : -1;
  }
  // A tap at the middle of an object, through the same hit-test as a finger.
  bool press(const std::string& path) {
    SceneObject* o = e().resolve(path);
    ScreenRect r;
    if (!o || !o->activeInHierarchy() || !run->ui->screenRect(*o, r)) return false;
    return run->ui->click(r.centerX(), r.centerY()).kind == PressOutcome::Kind::Pressed;
  }
  bool active(const std::string& path) { return e().find(path) != nullptr; }
  int logged(const std::string& line) const {
    int n = 0;
    for (const std::string& l : run->engine->log().lines()) n += l == line;
    return n;
  }
  bool analyticsHas(const std::string& name) {
    for (const AnalyticsEvent& ev : e().analytics().events())
      if (ev.name == name) return true;
    return false;
  }
  RecordingNotifications& reminders() {
    return dynamic_cast<RecordingNotifications&>(run->services->notifications());
  }

  std::string dataDir;
  std::unique_ptr<app::Run> run;
};

}  // namespace vt::test
