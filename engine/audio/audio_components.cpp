#include "engine/audio/audio_components.h"

#include "engine/audio/audio_source.h"
#include "engine/vehicle_audio/vehicle_sound.h"

namespace vt {

void registerAudioComponents(ComponentRegistry& registry) { registry.add<AudioSource>().add<VehicleSound>(); }

}  // namespace vt
