#pragma once
// The level's behaviours that scene files may name.
namespace vt {
class ComponentRegistry;
}

namespace game {

void registerLevelComponents(vt::ComponentRegistry& registry);

}  // namespace game
