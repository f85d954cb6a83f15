#pragma once
// The driving controls' behaviours that scene files may name.
namespace vt {

class ComponentRegistry;
void registerControlsComponents(ComponentRegistry& registry);

}  // namespace vt
