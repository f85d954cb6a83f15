#pragma once
#include "engine/scene/component_registry.h"

namespace vt {

// The audio classes a scene file may name: AudioSource, VehicleSound.
void registerAudioComponents(ComponentRegistry& registry);

}  // namespace vt
