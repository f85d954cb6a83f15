#pragma once
// Registers every scene and template of the game with the engine.
namespace vt {
class ComponentRegistry;
class Engine;
}  // namespace vt

namespace game {

// The scene a normal start opens.
inline constexpr const char* kLaunchScene = "Launch";

// Every class the game's scene files may name.
void registerGameComponents(vt::ComponentRegistry& registry);
void registerGameContent(vt::Engine& engine);

}  // namespace game
