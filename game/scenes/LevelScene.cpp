/*
 * Registers the level templates made from levelContent() with the given engine.
 */
#include "game/scenes/LevelScene.h"

#include "engine/scene/engine.h"
#include "game/content/LevelContent.h"

namespace game {

void registerLevelScene(vt::Engine& engine) { registerLevelTemplates(engine, levelContent()); }

}  // namespace game
