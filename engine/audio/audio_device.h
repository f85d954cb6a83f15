#pragma once
// The sound card, when a windowed run has one: SDL's audio device fed by queueing the mix from
// the main thread (SDL_QueueAudio), so the mixer never runs on SDL's audio thread and needs no
// locks. It lives in its own library (vt_audio_device, device/) that only the windowed run links,
// so headless programs never load SDL.
#include <memory>
#include <string>

namespace vt {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void queue(const float* stereo, int frames) = 0;
  virtual int queuedFrames() const = 0;
};

// 44.1 kHz stereo float; null with `error` set when there is no device to open.
std::unique_ptr<AudioDevice> openAudioDevice(std::string& error);
using AudioDeviceOpener = std::unique_ptr<AudioDevice> (*)(std::string& error);

}  // namespace vt
