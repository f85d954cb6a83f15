#pragma once
// The classes the menu scenes' files may name: launch, start screen, daily reward and reminder,
// main menu, mode and level selection, and the loading behaviours of game/state.
namespace vt {
class ComponentRegistry;
}

void registerMenuComponents(vt::ComponentRegistry& registry);
