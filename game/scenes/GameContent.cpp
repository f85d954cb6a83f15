#include "game/scenes/GameContent.h"

#include "engine/core/engine.h"
#include "game/scenes/LevelScene.h"

namespace game {

void registerGameContent(vt::Engine& engine) {
  // The launch scene grows with the menus; until then it is an empty stage.
  engine.scenes().registerScene(kLaunchScene, [](vt::Engine& e) { e.createObject("Main Camera").setTag("MainCamera"); });
  registerLevelScene(engine);
}

}  // namespace game
