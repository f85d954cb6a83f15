/*
 * Plays queued sound through SDL: openAudioDevice starts SDL's audio, opens the default output and
 * sets it running, and the object it returns takes samples and reports how many still wait. A
 * successful open holds one use of the audio subsystem, which the destructor gives back after
 * closing the device.
 */
#include <SDL.h>

#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"

namespace vt {

namespace {

class SdlAudioDevice : public AudioDevice {
 public:
  explicit SdlAudioDevice(SDL_AudioDeviceID id) : id_(id) {}
  ~SdlAudioDevice() override {
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  void queue(const float* stereo, int frames) override {
    if (frames > 0) SDL_QueueAudio(id_, stereo, static_cast<Uint32>(frames * Mixer::kChannels * sizeof(float)));
  }
  int queuedFrames() const override {
    // A stereo float frame is 8 bytes, so 16000 waiting bytes are 2000 frames.
    return static_cast<int>(SDL_GetQueuedAudioSize(id_) / (Mixer::kChannels * sizeof(float)));
  }

 private:
  SDL_AudioDeviceID id_;
};

}  // namespace

std::unique_ptr<AudioDevice> openAudioDevice(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = Mixer::kRate;
  want.format = AUDIO_F32SYS;
  want.channels = Mixer::kChannels;
  want.samples = 1024;
  // Any format the card prefers is fine: SDL converts what we queue.
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // SDL opens devices paused; without this the queue would never drain.
  SDL_PauseAudioDevice(id, 0);
  return std::make_unique<SdlAudioDevice>(id);
}

}  // namespace vt
