#pragma once
// The settings page's classes, for scene files.
namespace vt {
class ComponentRegistry;
}

namespace game {

void registerSettingsComponents(vt::ComponentRegistry& registry);

}  // namespace game
