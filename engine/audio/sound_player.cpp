/*
 * Turns requests by clip name into mixer voices and keeps the music channel's state. The static
 * calls look up the run's player and forward to it, while the switches go straight to the
 * preference store. In playClip music and effects part ways: music goes through startMusic, which
 * keeps its handle, and an effect's handle is just returned to the caller.
 */
#include "engine/audio/sound_player.h"

#include <algorithm>

#include "engine/audio/audio_system.h"

namespace vt {

namespace {
bool readSwitch(Engine& e, const char* key) { return e.prefs().getString(key, "False") == "True"; }
}  // namespace

SoundPlayer* SoundPlayer::of(Engine& engine) {
  AudioSystem* audio = AudioSystem::of(engine);
  return audio ? &audio->player() : nullptr;
}

bool SoundPlayer::soundOff(Engine& engine) { return readSwitch(engine, kSoundOffKey); }
bool SoundPlayer::musicOff(Engine& engine) { return readSwitch(engine, kMusicOffKey); }

void SoundPlayer::setSoundOff(Engine& engine, bool off) {
  engine.prefs().setString(kSoundOffKey, off ? "True" : "False");
}

void SoundPlayer::setMusicOff(Engine& engine, bool off) {
  // Setting the same value again stops here, as passing it on would restart music that is already
  // playing.
  if (musicOff(engine) == off) return;
  engine.prefs().setString(kMusicOffKey, off ? "True" : "False");
  if (SoundPlayer* p = of(engine)) p->musicSwitched(off);
}

VoiceHandle SoundPlayer::play(Engine& engine, std::string_view clip, bool music, bool onlyOne, double delay,
                              float volume) {
  SoundPlayer* p = of(engine);
  return p ? p->playClip(clip, music, onlyOne, delay, volume) : VoiceHandle{};
}

VoiceHandle SoundPlayer::play(Engine& engine, const SoundSetting& s) { return play(engine, s.clip, s.music, s.onlyOne, 0); }

void SoundPlayer::stopMusic(Engine& engine) {
  if (SoundPlayer* p = of(engine)) p->stopMusicChannel();
}

void SoundPlayer::setMusicLevel(Engine& engine, float level) {
  SoundPlayer* p = of(engine);
  if (!p) return;
  p->musicLevel_ = std::clamp(level, 0.0f, 1.0f);
  // The voice gets the product of both factors: a level of 0.5 gives 0.6 * 0.5 = 0.3.
  p->mixer_.setVolume(p->music_, kMusicVolume * p->musicLevel_);
}

float SoundPlayer::musicLevel(Engine& engine) {
  SoundPlayer* p = of(engine);
  return p ? p->musicLevel_ : 1;
}

VoiceHandle SoundPlayer::startMusic(ClipPtr clip, double delay) {
  // Stop first: music loops, and once music_ is overwritten the old voice could no longer be
  // reached through it.
  mixer_.stop(music_);
  music_ = mixer_.play(std::move(clip), VoiceParams{kMusicVolume * musicLevel_, 1, true, delay, VoiceGroup::Music});
  return music_;
}

VoiceHandle SoundPlayer::playClip(std::string_view name, bool music, bool onlyOne, double delay, float volume) {
  if (name.empty()) return {};
  if (music) {
    if (musicOff(engine_)) return {};
    ClipPtr clip = clips_.get(name);
    if (!clip) return {};
    // Stored after the clip is found, so an unknown name leaves the current music playing and
    // remembered.
    rememberedMusic_ = std::string(name);
    return startMusic(std::move(clip), delay);
  }
  volume = std::clamp(volume, 0.0f, 1.0f);
  if (soundOff(engine_) || volume <= 0) return {};
  ClipPtr clip = clips_.get(name);
  if (!clip) return {};
  if (onlyOne) {
    // Reusing a voice ignores `delay`, since restart begins at once.
    if (VoiceHandle playing = mixer_.find(clip.get(), VoiceGroup::Effect)) {
      mixer_.setVolume(playing, volume);
      mixer_.restart(playing);
      return playing;
    }
  }
  return mixer_.play(clip, VoiceParams{volume, 1, false, delay, VoiceGroup::Effect});
}

void SoundPlayer::stopMusicChannel() {
  mixer_.stop(music_);
  // rememberedMusic_ stays, which lets musicSwitched start the same clip later.
  music_ = {};
}

void SoundPlayer::musicSwitched(bool off) {
  if (rememberedMusic_.empty()) return;
  if (off) {
    stopMusicChannel();
  } else if (ClipPtr clip = clips_.get(rememberedMusic_)) {
    startMusic(std::move(clip), 0);
  }
}

}  // namespace vt
