#pragma once
// Registers every scene and template of the game with the engine.
#include <string>
#include <vector>

#include "game/menus/MenuComponents.h"  // kLaunchScene, the scene a normal start opens

namespace vt {
class ComponentRegistry;
class Engine;
}  // namespace vt

namespace game {

// The list of the game's scenes and their names (content/scenes/scenes.json), read at
// registration.
inline constexpr const char* kSceneList = "scenes.json";
// The names the game's code loads scenes by (the launch scene, the menu, the loading scene, every
// name of the level); the list must name each. The others are named only by scene files.
std::vector<std::string> scenesTheCodeLoads();

// Every class the game's scene files may name.
void registerGameComponents(vt::ComponentRegistry& registry);
void registerGameContent(vt::Engine& engine);

// The start-up check of what the game can load, once its classes are registered: the scene list
// can be used and names every scene the code loads; every scene and every file the game builds
// by code is built by the game's own loader, with its limits, and taken down again before
// anything wakes. Empty, or one line naming the content folder and the first problem (the run
// then ends with the status of damaged content).
std::string sceneContentProblem(vt::Engine& engine);

}  // namespace game
