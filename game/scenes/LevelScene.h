#pragma once
// The level scene: one file (content/scenes/level.json) serves every name the game loads a level
// by ("InGame", "Level_FreeMode", "Game_Scene" and "Level_1" ... "Level_40"). It holds the stage
// (cameras, the interface and the in-level pages) and the level controller; code adds only the
// fifteen cars, built from the car data, and what depends on how the level was asked for. The
// controller builds the chosen track itself a second into the level.
#include <string>

namespace vt {
class Engine;
}

namespace game {

inline constexpr const char* kLevelSceneNames[] = {"InGame", "Level_FreeMode", "Game_Scene"};
inline constexpr const char* kLevelSceneFile = "level.json";
inline constexpr int kCarCount = 15;

// Registers the scene under all its names and the career templates with the engine.
void registerLevelScene(vt::Engine& engine);

}  // namespace game
