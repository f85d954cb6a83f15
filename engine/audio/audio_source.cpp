/*
 * Plays one mixer voice on behalf of a scene object. play keeps the handle of the voice it starts,
 * update passes volume and pitch through that handle, and disabling or destroying the source stops
 * it.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"

namespace vt {

void AudioSource::play() {
  AudioSystem* audio = AudioSystem::of(engine());
  if (!audio || !isActiveAndEnabled()) return;
  if (soundEffect && SoundPlayer::soundOff(engine())) return;
  // voice_ holds a single handle, so the earlier voice is stopped first; otherwise it would play
  // on with nothing left to stop it.
  audio->mixer().stop(voice_);
  voice_ = audio->mixer().play(audio->clips().get(clip), VoiceParams{volume, pitch, loop, 0, VoiceGroup::Source});
}

void AudioSource::stop() {
  if (AudioSystem* audio = AudioSystem::of(engine())) audio->mixer().stop(voice_);
  voice_ = {};
}

bool AudioSource::isPlaying() const {
  AudioSystem* audio = AudioSystem::of(engine());
  return audio && audio->mixer().playing(voice_);
}

void AudioSource::onEnable() {
  if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }
void AudioSource::onDestroy() { stop(); }

void AudioSource::update() {
  if (!voice_) return;
  if (AudioSystem* audio = AudioSystem::of(engine())) {
    audio->mixer().setVolume(voice_, volume);
    audio->mixer().setPitch(voice_, pitch);
  }
}

}  // namespace vt
