#include "game/level/SoundPlayer.h"

#include "engine/core/engine.h"

namespace game {

bool SoundPlayer::soundOff(vt::Engine& engine) {
  return engine.prefs().getString(kSoundOffKey, "False") == "True";
}

void SoundPlayer::playSfx(vt::Engine& engine, std::string_view entry) {
  if (soundOff(engine) || entry.empty()) return;
  // Playback arrives with the audio module; until then a sound is a no-op on purpose.
}

void SoundPlayer::stopMusic(vt::Engine&) {}

namespace {
// One listener per process, as on a device.
float gListenerVolume = 1.0f;
}  // namespace

void SoundPlayer::setGlobalVolume(vt::Engine&, float volume) { gListenerVolume = volume < 0 ? 0 : volume > 1 ? 1 : volume; }
float SoundPlayer::globalVolume(vt::Engine&) { return gListenerVolume; }

}  // namespace game
