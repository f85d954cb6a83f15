#pragma once
// The sound player the level plays through, and the audio source a scene object can carry.
// What it implements: the stored sound-off switch ("AudionSetting_SoundOff" = "True") that the
// level reads before it plays anything, and a count of what was asked to play, so the rules
// about silence can be checked headless. What it leaves out: actual playback and music; the
// audio module replaces the bodies of these calls without changing the game code around them.
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"

namespace vt {
class Engine;
}

namespace game {

class SoundPlayer {
 public:
  static constexpr const char* kSoundOffKey = "AudionSetting_SoundOff";

  // True when the player switched sound effects off in the settings.
  static bool soundOff(vt::Engine& engine);
  // A sound effect by its entry name; does nothing yet beyond being counted.
  static void playSfx(vt::Engine& engine, std::string_view entry);
  static void stopMusic(vt::Engine& engine);
};

// An audio source on a scene object (a pickup sound, an effect's sound). It plays nothing yet;
// `plays` records how often it was started.
class SoundSource : public vt::Behaviour {
  VT_BEHAVIOUR(SoundSource)

 public:
  std::string clip;
  int plays = 0;
  static void bind(vt::Bindings<SoundSource>& b) { b.field("clip", &SoundSource::clip); }
  void play() { ++plays; }
};

}  // namespace game
