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

}  // namespace game
