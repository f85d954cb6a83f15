#pragma once
// The classes the menu scenes' files may name: launch, start screen, daily reward and reminder,
// main menu, mode and level selection, and the loading behaviours of game/state.
namespace vt {
class ComponentRegistry;
class Engine;
}  // namespace vt

namespace game {
// The scene a normal start opens (content/scenes/scenes.json names it).
inline constexpr const char* kLaunchScene = "Launch";
}  // namespace game

void registerMenuComponents(vt::ComponentRegistry& registry);
// The level page's icon templates ("LevelIcon1" ... "LevelIcon40").
void registerMenuTemplates(vt::Engine& engine);
