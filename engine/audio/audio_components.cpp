/*
 * Registers AudioSource, so that a component registry can offer it.
 */
#include "engine/audio/audio_components.h"

#include "engine/audio/audio_source.h"

namespace vt {

void registerAudioComponents(ComponentRegistry& registry) { registry.add<AudioSource>(); }

}  // namespace vt
