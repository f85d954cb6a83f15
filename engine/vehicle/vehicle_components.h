#pragma once
// The vehicle package's behaviours that scene files may name.
namespace vt {

class ComponentRegistry;
void registerVehicleComponents(ComponentRegistry& registry);

}  // namespace vt
