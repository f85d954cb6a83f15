#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/content_dir.h"
#include "engine/core/log.h"

namespace vt {

namespace {
// With a device, the mix runs this far ahead of what the card plays: enough to ride over a slow
// frame, little enough that a pickup is heard with its picture.
constexpr int kDeviceLeadFrames = 2048;
// However long a frame took, no more than this is mixed at once.
constexpr int kMostFramesAtOnce = Mixer::kRate / 4;
// A soft knee over the top tenth: a landing on top of music and engine bends instead of
// clipping, and everything quieter passes untouched.
float limit(float s) {
  constexpr float kKnee = 0.9f;
  const float a = std::fabs(s);
  if (a <= kKnee) return s;
  return std::copysign(kKnee + (1 - kKnee) * std::tanh((a - kKnee) / (1 - kKnee)), s);
}

}  // namespace

std::string defaultSoundFolder() { return contentDir() + "/sounds"; }

AudioSystem::AudioSystem(Engine& engine, AudioOptions options)
    : engine_(engine),
      clips_(options.soundFolder.empty() ? defaultSoundFolder() : options.soundFolder),
      player_(engine, mixer_, clips_) {
  if (options.device) openDevice(options.device);
  if (!options.wavFile.empty()) {
    std::string error;
    if (!wav_.open(options.wavFile, Mixer::kRate, Mixer::kChannels, error)) logLine("audio out: " + error);
  }
  clips_.setHeard(options.heard || device_ || wav_.isOpen());
  engine_.addSystem(this);
  engine_.setService<AudioSystem>(this);
}

AudioSystem::~AudioSystem() {
  engine_.removeSystem(this);
  if (engine_.service<AudioSystem>() == this) engine_.setService<AudioSystem>(nullptr);
}

void AudioSystem::openDevice(AudioDeviceOpener open) {
  if (device_) return;
  std::string error;
  device_ = open(error);
  if (!device_) logLine("no audio device, playing silently: " + error);
  else clips_.setHeard(true);
}

int AudioSystem::framesToMix(Engine& engine) {
  if (device_) return std::clamp(kDeviceLeadFrames - device_->queuedFrames(), 0, kMostFramesAtOnce);
  owed_ += engine.time().unscaledDeltaTime() * Mixer::kRate;
  const int frames = std::clamp(static_cast<int>(owed_), 0, kMostFramesAtOnce);
  owed_ = std::clamp(owed_ - frames, 0.0, 1.0);
  return frames;
}

void AudioSystem::draw(Engine& engine) {
  const int frames = framesToMix(engine);
  if (!device_ && !wav_.isOpen() && !listening_) {
    mixer_.advance(frames);
    return;
  }
  frameMix_.resize(static_cast<size_t>(frames) * Mixer::kChannels);
  mixer_.mix(frameMix_.data(), frames);
  for (float& s : frameMix_) s = limit(s);
  if (wav_.isOpen()) wav_.write(frameMix_.data(), frames);
  if (device_) device_->queue(frameMix_.data(), frames);
}

float AudioSystem::lastFramePeak() const {
  float peak = 0;
  for (float s : frameMix_) peak = std::max(peak, std::fabs(s));
  return peak;
}

std::unique_ptr<AudioSystem> installAudio(Engine& engine, AudioOptions options) {
  return std::make_unique<AudioSystem>(engine, std::move(options));
}

void setGlobalVolume(Engine& engine, float volume) {
  if (AudioSystem* a = AudioSystem::of(engine)) a->setVolume(volume);
}

float globalVolume(Engine& engine) {
  AudioSystem* a = AudioSystem::of(engine);
  return a ? a->volume() : 1.0f;
}

}  // namespace vt
