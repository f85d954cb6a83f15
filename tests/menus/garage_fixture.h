#pragma once
// An engine with the game's content registered, for the garage, the showroom and the prompts.
#include <filesystem>
#include <fstream>
#include <string>

#include "core/test_support.h"
#include "engine/services/localization.h"
#include "engine/ui/ui_system.h"
#include "game/content/LevelContent.h"
#include "game/scenes/GameContent.h"
#include "game/state/StaticDataHandler.h"

namespace vt::test {

// Registers scene `name` made of `json`, written in `dataDir` beside links to the game's scene
// files, so a prefab is built as a file that includes it builds it.
inline void registerTestScene(Engine& e, const std::string& dataDir, const std::string& name, const std::string& json) {
  namespace fs = std::filesystem;
  const fs::path content = fs::path(game::contentDir()) / "scenes";
  const fs::path scenes = fs::path(dataDir) / "scenes";
  fs::create_directories(scenes);
  // Every file and folder of the game's scenes, so the scenes this one leads to load too.
  for (const fs::directory_entry& entry : fs::directory_iterator(content))
    if (!fs::exists(scenes / entry.path().filename())) fs::create_symlink(entry.path(), scenes / entry.path().filename());
  std::ofstream(scenes / (name + ".json")) << json;
  e.sceneFiles().setRoot(scenes.string());
  e.sceneFiles().registerScene(name, name + ".json");
}

class GarageTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    start();
  }
  // A new engine over the same data folder: the next start of the game.
  void start() {
    ui.reset();
    engine.reset();
    engine = std::make_unique<Engine>(EngineConfig{dataDir, false, false});
    ui = std::make_unique<UiSystem>(*engine);
    game::registerGameContent(*engine);
    localization.setFolder(game::contentDir() + "/lang");
    localization.setLanguage("en");
    engine->setService<Localization>(&localization);
    engine->setService<TextCatalog>(&localization);
    // A stand-in for the menu, so leaving the garages lands somewhere and can be counted.
    engine->scenes().registerScene("Menu", [this](Engine& e) {
      ++menuLoads;
      e.createObject("MenuStandIn");
    });
  }
  void TearDown() override {
    ui.reset();
    EngineTest::TearDown();
  }
  // Loads a scene and runs its first frame (its behaviours have started).
  void load(const std::string& scene) {
    e().scenes().loadScene(scene);
    e().runFrames(2);
  }
  bool active(const std::string& path) {
    SceneObject* o = e().resolve(path);
    return o && o->activeInHierarchy();
  }
  std::string text(const std::string& path) {
    SceneObject* o = e().resolve(path);
    Text* t = o ? o->getComponentInChildren<Text>() : nullptr;
    return t ? t->shown() : "<no text at " + path + ">";
  }
  int pref(const std::string& key, int def = -100) { return e().prefs().getInt(key, def); }

  Localization localization;
  std::unique_ptr<UiSystem> ui;
  int menuLoads = 0;
};

}  // namespace vt::test
