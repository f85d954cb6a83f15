#pragma once
// Registers every scene and template of the game with the engine.
#include <string>

#include "game/menus/MenuComponents.h"  // kLaunchScene, the scene a normal start opens

namespace vt {
class ComponentRegistry;
class Engine;
}  // namespace vt

namespace game {

// Every class the game's scene files may name.
void registerGameComponents(vt::ComponentRegistry& registry);
void registerGameContent(vt::Engine& engine);

// The start-up check of what the game can load, once its classes are registered: every scene and
// every file the game builds by code is built by the game's own loader, with its limits, and
// taken down again before anything wakes. Empty, or one line naming the content folder and the
// first file that does not build (the run then ends with the status of damaged content).
std::string sceneContentProblem(vt::Engine& engine);

}  // namespace game
