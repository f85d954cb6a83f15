#pragma once
// An audio source on a scene object: a clip with its volume, pitch and loop. It plays when told
// (play) or, with playOnAwake, whenever its object is shown, and stops when its object is hidden
// or destroyed. A source plays whatever the sound player's switches say, unless it is marked as
// a sound effect (soundEffect): the game silences the others itself, by hiding or disabling
// them, where the player switched sound off. Volume and pitch may be changed while it plays.
#include <string>

#include "engine/audio/mixer.h"
#include "engine/scene/behaviour.h"

namespace vt {

class AudioSource : public Behaviour {
  VT_BEHAVIOUR(AudioSource)

 public:
  std::string clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = false;
  bool soundEffect = false;  // silent while the player has sound effects switched off

  static void bind(Bindings<AudioSource>& b) {
    b.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("soundEffect", &AudioSource::soundEffect)
        .method("Play", &AudioSource::play)
        .method("Stop", &AudioSource::stop);
  }

  // Starts the clip from its beginning (again, when it plays already). Nothing happens while
  // the source is disabled or its object hidden, or when the run has no audio.
  void play();
  void stop();
  bool isPlaying() const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void update() override;  // hands changed volume and pitch to the playing voice

 private:
  VoiceHandle voice_;
};

}  // namespace vt
