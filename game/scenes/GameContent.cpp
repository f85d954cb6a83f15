/*
 * Tells the engine what the game is made of and checks at start-up that it can be loaded.
 * registerGameContent comes first: it fills the component registry, the scene list, the templates
 * and the list of extra files. sceneContentProblem then walks the loadable files and compares the
 * scene list with scenesTheCodeLoads, so a name missing from the list shows at start and not in
 * play.
 */
#include "game/scenes/GameContent.h"

#include "engine/scene/engine.h"
#include "engine/visuals/scene_visuals.h"
#include "engine/ui/widgets.h"
#include "engine/controls/controls_components.h"
#include "engine/vehicle/vehicle_components.h"
#include "engine/vehicle_audio/vehicle_audio_components.h"
#include "game/content/LevelContent.h"
#include "game/level/LevelComponents.h"
#include "game/menus/GarageComponents.h"
#include "game/menus/MenuComponents.h"
#include "game/menus/ShowroomRoute.h"
#include "game/menus/SettingsComponents.h"
#include "game/menus/SoundComponents.h"
#include "game/pages/PageComponents.h"
#include "game/scenes/GarageScenes.h"
#include "game/scenes/LevelScene.h"
#include "game/scenes/MenuStage.h"
#include "game/services/AdsManager.h"

namespace game {

// Three fixed names, those of kLevelSceneNames and one per career level, counted from 1: with 40
// levels that is 3 + 3 + 40 = 46 names. A scene newly loaded by name in code belongs here, or the
// start-up check will not look for it.
std::vector<std::string> scenesTheCodeLoads() {
  std::vector<std::string> names = {kLaunchScene, "Menu", ShowroomRoute::kLoadingScene};
  for (const char* name : kLevelSceneNames) names.emplace_back(name);
  for (int k = 1; k <= kCareerLevels; ++k) names.push_back("Level_" + std::to_string(k));
  return names;
}

void registerGameComponents(vt::ComponentRegistry& registry) {
  vt::registerUiComponents(registry);
  vt::registerSceneComponents(registry);
  vt::registerVehicleComponents(registry);
  vt::registerControlsComponents(registry);
  vt::registerVehicleAudioComponents(registry);
  registerLevelComponents(registry);
  registerGarageComponents(registry);
  registerMenuComponents(registry);
  registerPageComponents(registry);
  registerSoundComponents(registry);
  registerSettingsComponents(registry);
}

void registerGameContent(vt::Engine& engine) {
  vt::SceneFiles& files = engine.sceneFiles();
  // The root comes before the scene list, whose name is relative to it and which is read on
  // registration.
  files.setRoot(contentDir() + "/scenes");
  registerGameComponents(files.components());
  files.registerSceneList(kSceneList);
  registerMenuTemplates(engine);
  registerLevelScene(engine);
  registerGarageScenes(engine);
  registerMenuStage(engine);
  // The files the game builds by code besides the scenes, for the start-up check. The promotion
  // slots' buttons call the AdsManager they are built under.
  files.declareFile("menus/level_icon.json");
  files.declareFile("pages/save_notice.json");
  files.declareFile("pages/ad_overlays.json");
  // AdsManager sets its static pointers in start(), so this object, taken down before anything
  // wakes, does not replace a running one.
  files.declareFile("services/our_apps.json", [](vt::Engine& e) {
    vt::SceneObject& ads = e.createObject("AdsManager");
    ads.addComponent<AdsManager>();
    return &ads;
  });
}

std::string sceneContentProblem(vt::Engine& engine) {
  auto damaged = [](const std::string& problem) {
    return "The game's content folder " + contentDir() + " is damaged: " + problem + "; reinstall the game.";
  };
  vt::SceneFiles& files = engine.sceneFiles();
  // An unusable list ends the check here, before the name test below could blame a single scene
  // for it.
  if (!files.listProblem().empty()) return damaged(files.listProblem());
  for (const vt::SceneFiles::Loadable& file : files.loadableFiles())
    if (std::string problem = files.check(file); !problem.empty()) return damaged(problem);
  for (const std::string& name : scenesTheCodeLoads())
    if (!engine.scenes().has(name))
      return damaged("scene list " + std::string(kSceneList) + ": no scene is named \"" + name + "\", which the game loads");
  return "";
}

}  // namespace game
