#pragma once
// The level scene: one file (content/scenes/level.json) serves every name the game loads a level
// by ("InGame", "Level_FreeMode", "Game_Scene" and "Level_1" ... "Level_40"). It holds the stage
// (cameras, the interface and the in-level pages), the fifteen cars (instances of the car prefab
// content/scenes/cars/car.json, each with its number), the level controller and the LevelSetup
// that sets up what depends on how the level was asked for. The controller builds the chosen
// track itself a second into the level.
namespace vt {
class Engine;
}

namespace game {

// The names the game's code loads the level by (content/scenes/scenes.json names the rest).
inline constexpr const char* kLevelSceneNames[] = {"InGame", "Level_FreeMode", "Game_Scene"};
inline constexpr int kCarCount = 15;

// Registers the career templates with the engine.
void registerLevelScene(vt::Engine& engine);

}  // namespace game
