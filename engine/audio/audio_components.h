#pragma once
#include "engine/core/component_registry.h"

namespace vt {

// The audio classes a scene file may name: AudioSource, VehicleSound.
void registerAudioComponents(ComponentRegistry& registry);

}  // namespace vt
