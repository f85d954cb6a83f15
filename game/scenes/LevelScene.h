#pragma once
// The level scene: one builder serves every name the game loads a level by ("InGame",
// "Level_FreeMode", "Game_Scene" and "Level_1" ... "Level_40"). It builds the stage (cameras,
// the fifteen cars, the interface and the in-level pages) and wires the level controller; the
// controller builds the chosen track itself a second into the level.
#include <string>
#include <string_view>

namespace vt {
class Engine;
}

namespace game {

inline constexpr const char* kLevelSceneNames[] = {"InGame", "Level_FreeMode", "Game_Scene"};
inline constexpr int kCarCount = 15;

// Builds the level scene as loaded under `sceneName` (it decides how the car choice is read).
void buildLevelScene(vt::Engine& engine, std::string_view sceneName);
// Registers the scene under all its names and the career templates with the engine.
void registerLevelScene(vt::Engine& engine);

}  // namespace game
