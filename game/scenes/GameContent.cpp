#include "game/scenes/GameContent.h"

#include "engine/core/engine.h"
#include "engine/scene/scene_visuals.h"
#include "game/scenes/LevelScene.h"

namespace game {

void registerGameContent(vt::Engine& engine) {
  // The launch scene grows with the menus; until then it is an empty stage.
  engine.scenes().registerScene(kLaunchScene, [](vt::Engine& e) {
    vt::SceneObject& camera = e.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<vt::Camera>();
  });
  registerLevelScene(engine);
}

}  // namespace game
