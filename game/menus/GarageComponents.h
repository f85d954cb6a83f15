#pragma once
namespace vt {
class ComponentRegistry;
}

namespace game {
// The garage, the showroom and the rating prompt: the classes their scene files name.
void registerGarageComponents(vt::ComponentRegistry& registry);
}  // namespace game
