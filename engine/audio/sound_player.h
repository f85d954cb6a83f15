#pragma once
// The sound player the game plays its effects and music through: any number of effect
// channels, one music channel, and two switches kept in the preference store ("sound effects
// off" and "music off", both off on a fresh install).
//
//   play(clip, music, onlyOne, delay)
//     no clip, or an effect while effects are off, or music while music is off: nothing plays
//     (switched-off music is not remembered either);
//     an effect with onlyOne restarts that clip where it already plays instead of adding a
//     second channel;
//     music replaces the music channel's clip and becomes the remembered music.
//   Switching music off stops the remembered music; switching it on plays it again.
//   A screen may set a level over the music (0 to 1, 1 on a fresh run) and give an effect its own
//   volume: both only lower what the switches let through, and a level of 0 is silence, never a
//   switch (the switches stay as the player set them).
//
// The switches are read and written through the engine alone, so pages work the same in runs
// without audio; playing needs the run's audio (installAudio) and does nothing without it.
#include <string>
#include <string_view>

#include "engine/audio/mixer.h"
#include "engine/scene/class_info.h"

namespace vt {

class Engine;
class ClipLibrary;

// What a page keeps of a sound to play (a win or fail jingle): the clip and the two flags. In a
// scene file: {"clip": "win_jingle", "onlyOne": false, "music": false}.
struct SoundSetting {
  std::string clip;
  bool onlyOne = false;
  bool music = false;
};

class SoundPlayer {
 public:
  static constexpr const char* kSoundOffKey = "AudionSetting_SoundOff";
  static constexpr const char* kMusicOffKey = "AudionSetting_MusicOff";
  // Music sits under the effects and the engine.
  static constexpr float kMusicVolume = 0.6f;

  SoundPlayer(Engine& engine, Mixer& mixer, ClipLibrary& clips) : engine_(engine), mixer_(mixer), clips_(clips) {}

  // The run's sound player; null when the run has no audio.
  static SoundPlayer* of(Engine& engine);

  // The switches, stored as the texts "True" and "False".
  static bool soundOff(Engine& engine);
  static bool musicOff(Engine& engine);
  static void setSoundOff(Engine& engine, bool off);
  static void setMusicOff(Engine& engine, bool off);

  // Through the run's player; none without audio. An effect at a volume of 0 plays nothing.
  static VoiceHandle play(Engine& engine, std::string_view clip, bool music, bool onlyOne = false, double delay = 0,
                          float volume = 1);
  static VoiceHandle play(Engine& engine, const SoundSetting& setting);
  static void stopMusic(Engine& engine);
  // The level over the music, for the music playing now and any started later; 1 without audio.
  static void setMusicLevel(Engine& engine, float level);
  static float musicLevel(Engine& engine);

  VoiceHandle playClip(std::string_view clip, bool music, bool onlyOne, double delay, float volume = 1);
  void stopMusicChannel();
  const std::string& rememberedMusic() const { return rememberedMusic_; }
  VoiceHandle musicVoice() const { return music_; }
  bool musicPlaying() const { return mixer_.playing(music_); }

 private:
  void musicSwitched(bool off);
  VoiceHandle startMusic(ClipPtr clip, double delay);

  Engine& engine_;
  Mixer& mixer_;
  ClipLibrary& clips_;
  VoiceHandle music_;
  std::string rememberedMusic_;
  float musicLevel_ = 1;
};

template <>
struct FieldReader<SoundSetting> {
  static constexpr bool kIsReference = false;
  static bool read(const FieldValue& v, SoundSetting& out, std::string& error) {
    // A bare text is a clip with both flags clear.
    if (v.get(out.clip)) return true;
    auto clip = v.member("clip");
    if (!clip || !clip->get(out.clip)) {
      error = "expected {\"clip\": name, \"onlyOne\": bool, \"music\": bool} or a clip name";
      return false;
    }
    for (auto [key, flag] : {std::pair{"onlyOne", &out.onlyOne}, std::pair{"music", &out.music}}) {
      if (auto m = v.member(key); m && !m->get(*flag)) {
        error = std::string(key) + ": expected true or false";
        return false;
      }
    }
    return true;
  }
};

}  // namespace vt
