/*
 * Decides whether a named sound may play and on which channel, then hands it to the mixer. Static
 * playing calls reach the run's player through the audio system, while the switches live in the
 * preferences. The music channel is a voice handle plus a remembered clip name, and the name
 * outlives the voice so that the music can come back.
 */
#include "engine/audio/sound_player.h"

#include "engine/audio/audio_system.h"

namespace vt {

namespace {
// A missing key, or any text other than exactly True, reads as false.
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
  // Without this, setting "on" twice would start the music over.
  if (musicOff(engine) == off) return;
  engine.prefs().setString(kMusicOffKey, off ? "True" : "False");
  if (SoundPlayer* p = of(engine)) p->musicSwitched(off);
}

VoiceHandle SoundPlayer::play(Engine& engine, std::string_view clip, bool music, bool onlyOne, double delay) {
  SoundPlayer* p = of(engine);
  return p ? p->playClip(clip, music, onlyOne, delay) : VoiceHandle{};
}

VoiceHandle SoundPlayer::play(Engine& engine, const SoundSetting& s) { return play(engine, s.clip, s.music, s.onlyOne, 0); }

void SoundPlayer::stopMusic(Engine& engine) {
  if (SoundPlayer* p = of(engine)) p->stopMusicChannel();
}

VoiceHandle SoundPlayer::playClip(std::string_view name, bool music, bool onlyOne, double delay) {
  if (name.empty()) return {};
  if (music) {
    if (musicOff(engine_)) return {};
    ClipPtr clip = clips_.get(name);
    // Checked before the old music stops, so a name with no clip leaves the current music playing
    // and remembered.
    if (!clip) return {};
    // Stopping first frees a voice, so at the limit the new music need not push out an effect.
    mixer_.stop(music_);
    rememberedMusic_ = std::string(name);
    music_ = mixer_.play(clip, VoiceParams{kMusicVolume, 1, true, delay, VoiceGroup::Music});
    return music_;
  }
  if (soundOff(engine_)) return {};
  ClipPtr clip = clips_.get(name);
  if (!clip) return {};
  if (onlyOne) {
    if (VoiceHandle playing = mixer_.find(clip.get(), VoiceGroup::Effect)) {
      // The voice starts over at once under its old handle; this call's delay is not used.
      mixer_.restart(playing);
      return playing;
    }
  }
  return mixer_.play(clip, VoiceParams{1, 1, false, delay, VoiceGroup::Effect});
}

void SoundPlayer::stopMusicChannel() {
  // The remembered name stays, so switching music off and on again after this still brings it
  // back.
  mixer_.stop(music_);
  music_ = {};
}

void SoundPlayer::musicSwitched(bool off) {
  if (rememberedMusic_.empty()) return;
  if (off) {
    stopMusicChannel();
  } else if (ClipPtr clip = clips_.get(rememberedMusic_)) {
    mixer_.stop(music_);
    music_ = mixer_.play(clip, VoiceParams{kMusicVolume, 1, true, 0, VoiceGroup::Music});
  }
}

}  // namespace vt
