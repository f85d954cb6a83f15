#pragma once
// The settings page placed in a canvas as the menu scene places it, for the page's tests and
// its screenshots.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/scene/engine.h"
#include "engine/scene/scene_file.h"
#include "engine/services/localization.h"
#include "game/content/LevelContent.h"
#include "game/scenes/GameContent.h"

namespace menus_test {

// Builds the page (shown) under a canvas; null with `error` when the files cannot be used. The
// wrapper file goes into `scratch`, beside links to the game's prefab folders.
inline vt::SceneObject* buildSettingsPage(vt::Engine& engine, const std::string& scratch, std::string& error) {
  game::registerGameContent(engine);
  const std::string scenes = engine.sceneFiles().root();
  const std::string root = scratch + "/scenes";
  std::filesystem::create_directories(root);
  std::error_code ec;
  for (const char* folder : {"ui", "menus"})
    std::filesystem::create_directory_symlink(scenes + "/" + folder, root + "/" + folder, ec);
  std::ofstream(root + "/menu.json") << R"({"objects": [{"name": "Canvas",
      "components": [{"type": "Canvas"}, {"type": "RectTransform", "stretch": 0}],
      "children": [{"prefab": "menus/settings_page.json", "name": "SettingsPage", "active": true}]}]})";
  engine.sceneFiles().setRoot(root);
  std::vector<vt::SceneObject*> made = engine.sceneFiles().build("menu.json", nullptr, &error);
  return made.size() == 1 ? made[0]->findChild("SettingsPage") : nullptr;
}

// The object at "A/B" below `from`.
inline vt::SceneObject* findBelow(vt::SceneObject* from, std::string_view path) {
  for (size_t at = 0; from && at <= path.size();) {
    size_t slash = std::min(path.find('/', at), path.size());
    from = from->findChild(path.substr(at, slash - at));
    at = slash + 1;
  }
  return from;
}

// The game's catalogs, with the language kept in the engine's preference store.
inline std::unique_ptr<vt::Localization> installTexts(vt::Engine& engine) {
  auto texts = std::make_unique<vt::Localization>();
  texts->setFolder(game::contentDir() + "/lang");
  texts->rememberIn(engine.prefs());
  engine.setService<vt::Localization>(texts.get());
  engine.setService<vt::TextCatalog>(texts.get());
  return texts;
}

}  // namespace menus_test
