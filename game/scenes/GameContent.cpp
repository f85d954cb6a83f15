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
#include "game/menus/SettingsComponents.h"
#include "game/menus/SoundComponents.h"
#include "game/pages/PageComponents.h"
#include "game/scenes/GarageScenes.h"
#include "game/scenes/LevelScene.h"
#include "game/scenes/MenuStage.h"

namespace game {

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
  engine.sceneFiles().setRoot(contentDir() + "/scenes");
  registerGameComponents(engine.sceneFiles().components());
  registerMenuScenes(engine);
  registerLevelScene(engine);
  registerGarageScenes(engine);
  registerMenuStage(engine);
}

}  // namespace game
