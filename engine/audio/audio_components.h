#pragma once
#include "engine/scene/component_registry.h"

namespace vt {

// The audio classes a scene file may name: AudioSource (the car's VehicleSound is engine/vehicle_audio's).
void registerAudioComponents(ComponentRegistry& registry);

}  // namespace vt
