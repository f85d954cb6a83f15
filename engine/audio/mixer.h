#pragma once
// The mixer: every playing sound is a voice with its clip, position, volume, pitch, loop and
// start delay; `mix` adds them into interleaved stereo at 44.1 kHz and scales the sum by the
// global volume. Pitch resamples (a pitch of 1.2 plays faster and higher), so one engine clip
// serves every engine speed. Plain C++ with no device: the audio system decides where the mix
// goes, and when nobody listens (headless, no --audio-out) it only advances the voices, so the
// same sounds start and end at the same moments without the cost of making samples.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace vt {

struct VoiceHandle {
  uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const VoiceHandle&) const = default;
};

// Who started a voice: the sound player's effect channels, its music channel, or an audio source.
enum class VoiceGroup { Effect, Music, Source };

struct VoiceParams {
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  double delaySeconds = 0;
  VoiceGroup group = VoiceGroup::Effect;
};

class Mixer {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;

  explicit Mixer(int maxVoices = 48);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Starts a voice; a null clip plays nothing. When every voice is taken, the oldest effect or
  // source voice makes room (never the music).
  VoiceHandle play(ClipPtr clip, const VoiceParams& params);
  void stop(VoiceHandle h);
  void stopAll();
  void restart(VoiceHandle h);  // back to the clip's start, delay over
  bool playing(VoiceHandle h) const;  // started and not yet over, counting a pending delay
  void setVolume(VoiceHandle h, float volume);
  void setPitch(VoiceHandle h, float pitch);
  // The newest voice of `group` playing `clip`, or none.
  VoiceHandle find(const AudioClip* clip, VoiceGroup group) const;
  int voiceCount() const { return static_cast<int>(voices_.size()); }

  // The global volume, 0 to 1, over every voice.
  void setMasterVolume(float v);
  float masterVolume() const { return master_; }

  // Writes `frames` stereo frames (2 floats each) of the mix into `out`, advancing the voices.
  void mix(float* out, int frames);
  // Advances the voices by `frames` without making samples.
  void advance(int frames);

 private:
  struct Stream;
  struct Voice;
  Voice* lookup(VoiceHandle h) const;
  bool mixVoice(Voice& v, float* out, int frames);  // false when the voice is over
  bool advanceVoice(Voice& v, int frames);

  std::vector<std::unique_ptr<Voice>> voices_;
  int maxVoices_;
  uint32_t nextId_ = 1;
  float master_ = 1;
};

}  // namespace vt
