/*
 * Adds VehicleSound to the registry it is given and keeps no state itself.
 */
#include "engine/vehicle_audio/vehicle_audio_components.h"

#include "engine/scene/component_registry.h"
#include "engine/vehicle_audio/vehicle_sound.h"

namespace vt {

void registerVehicleAudioComponents(ComponentRegistry& registry) { registry.add<VehicleSound>(); }

}  // namespace vt
