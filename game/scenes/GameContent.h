#pragma once
// Registers every scene and template of the game with the engine.
namespace vt {
class Engine;
}

namespace game {

// The scene a normal start opens.
inline constexpr const char* kLaunchScene = "Launch";

void registerGameContent(vt::Engine& engine);

}  // namespace game
