#pragma once
// The car sound's behaviours that scene files may name.
namespace vt {

class ComponentRegistry;
void registerVehicleAudioComponents(ComponentRegistry& registry);

}  // namespace vt
