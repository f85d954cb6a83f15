#pragma once
// The audio of a run: the clip library, the mixer, the sound player and where the mix goes.
// It takes part in the frame after drawing (docs/frame-order.md): every sound started during a
// frame is heard from that frame's share of the mix.
//
// Where the mix goes:
//   [x] a sound card (windowed runs): SDL's device, kept about 45 ms ahead of what it plays;
//       a machine without one plays silently, with one log line
//   [x] a WAV file (--audio-out, headless and windowed)
//   [x] a buffer of the latest frame's mix, for tests (listen)
//   [ ] nobody listening (headless): the voices only advance, at the fixed step, no samples are
//       made and no clip is decoded (only each clip's length is read)
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_player.h"
#include "engine/audio/wav_writer.h"
#include "engine/scene/engine.h"

namespace vt {

struct AudioOptions {
  std::string soundFolder;  // empty: the game's content/sounds
  AudioDeviceOpener device = nullptr;  // opens the sound card at once (windowed runs)
  std::string wavFile;      // also write the mix here
  // Whether anyone may hear the run (a window will open the sound card). A headless run without
  // a WAV file is heard by nobody: its sounds are not decoded (ClipLibrary::setHeard).
  bool heard = true;
};

std::string defaultSoundFolder();

class AudioSystem : public EngineSystem {
 public:
  AudioSystem(Engine& engine, AudioOptions options);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  static AudioSystem* of(Engine& engine) { return engine.service<AudioSystem>(); }

  Mixer& mixer() { return mixer_; }
  ClipLibrary& clips() { return clips_; }
  // Opens the sound card with `open` (openAudioDevice, which the windowed run links), on the
  // thread that runs SDL; without one the run plays silently.
  void openDevice(AudioDeviceOpener open);
  SoundPlayer& player() { return player_; }

  // The global volume over every sound, 0 to 1.
  void setVolume(float v) { mixer_.setMasterVolume(v); }
  float volume() const { return mixer_.masterVolume(); }

  // Tests: keep each frame's mix in a buffer, to see what was heard and when.
  void listen(bool on) {
    listening_ = on;
    if (on) clips_.setHeard(true);
  }
  const std::vector<float>& lastFrameMix() const { return frameMix_; }
  float lastFramePeak() const;  // the loudest sample of the latest frame's mix, 0 to 1

  void draw(Engine& engine) override;

 private:
  int framesToMix(Engine& engine);

  Engine& engine_;
  ClipLibrary clips_;
  Mixer mixer_;
  SoundPlayer player_;
  std::unique_ptr<AudioDevice> device_;
  WavWriter wav_;
  std::vector<float> frameMix_;
  double owed_ = 0;  // fractions of a sample frame carried to the next frame
  bool listening_ = false;
};

// Makes the run's audio and plugs it into the engine's frame. Keep it beside the engine; it
// unplugs itself when destroyed.
std::unique_ptr<AudioSystem> installAudio(Engine& engine, AudioOptions options = {});

// The global audio volume, 0 to 1, as the pages set it. Without audio it reads 1 and is ignored.
void setGlobalVolume(Engine& engine, float volume);
float globalVolume(Engine& engine);

}  // namespace vt
