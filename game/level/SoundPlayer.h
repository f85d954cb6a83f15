#pragma once
// The level scene's code names the audio source by its old name until the scene becomes data.
#include "engine/audio/audio_source.h"

namespace game {
using SoundSource = vt::AudioSource;
}
