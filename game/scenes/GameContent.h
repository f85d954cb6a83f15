#pragma once
// Registers every scene and template of the game with the engine.
#include "game/menus/MenuComponents.h"  // kLaunchScene, the scene a normal start opens

namespace vt {
class ComponentRegistry;
class Engine;
}  // namespace vt

namespace game {

// Every class the game's scene files may name.
void registerGameComponents(vt::ComponentRegistry& registry);
void registerGameContent(vt::Engine& engine);

}  // namespace game
