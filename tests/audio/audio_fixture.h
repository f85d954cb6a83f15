#pragma once
// Clips made in memory, and an engine with audio whose every frame's mix is kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "core/test_support.h"
#include "engine/scene/engine.h"

namespace audio_test {

// A mono clip holding one steady value, so levels are easy to read off the mix.
inline vt::ClipPtr steadyClip(const std::string& name, double seconds, float level = 0.5f, int rate = vt::Mixer::kRate) {
  auto c = std::make_shared<vt::AudioClip>();
  c->name = name;
  c->sampleRate = rate;
  c->frames = static_cast<int64_t>(seconds * rate);
  c->pcm.assign(static_cast<size_t>(c->frames), static_cast<int16_t>(level * 32767));
  return c;
}

inline float peak(const std::vector<float>& mix) {
  float p = 0;
  for (float s : mix) p = std::max(p, std::fabs(s));
  return p;
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = vt::test::tempDir("vt-audio");
    makeEngine();
  }
  void TearDown() override {
    audio.reset();
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
  // A fresh run over the same data folder, as when the game is started again.
  void makeEngine() {
    audio.reset();
    engine.reset();
    engine = std::make_unique<vt::Engine>(vt::EngineConfig{dataDir, false, false});
    audio = vt::installAudio(*engine);
    audio->listen(true);
    for (const char* name : {"fx_a", "fx_b"}) audio->clips().add(steadyClip(name, 0.5));
    audio->clips().add(steadyClip("tune_a", 2.0, 0.25f));
    audio->clips().add(steadyClip("tune_b", 2.0, 0.25f));
  }
  vt::Engine& e() { return *engine; }
  vt::SoundPlayer& player() { return audio->player(); }
  float framePeak() const { return audio->lastFramePeak(); }

  std::string dataDir;
  std::unique_ptr<vt::Engine> engine;
  std::unique_ptr<vt::AudioSystem> audio;
};

}  // namespace audio_test
