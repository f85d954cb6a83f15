// One frame (1/60 s) of the mix: the engine loop, eight effects at once (the real clips, looped
// so none ends during the run, at pitches away from 1 so each resamples) and, in the second
// case, the level music decoded as it plays. Headless runs with nobody listening pay only the
// third figure: the voices advance without samples.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer.h"

namespace {

constexpr int kFrame = vt::Mixer::kRate / 60;

void playScene(vt::Mixer& mixer, vt::ClipLibrary& clips, bool music) {
  mixer.play(clips.get("engine_loop"), {0.8f, 1.37f, true, 0, vt::VoiceGroup::Source});
  const char* effects[] = {"pickup_coin", "pickup_star", "pickup_gift", "collect_sparkle",
                           "glass_break", "landing",     "tyre_squeal", "reward_coins"};
  float pitch = 0.9f;
  for (const char* fx : effects) mixer.play(clips.get(fx), {0.7f, pitch += 0.03f, true, 0, vt::VoiceGroup::Effect});
  if (music) mixer.play(clips.get("level_music"), {1, 1, true, 0, vt::VoiceGroup::Music});
}

void BM_MixFrameEngineAndEightEffects(benchmark::State& state) {
  vt::ClipLibrary clips(vt::defaultSoundFolder());
  vt::Mixer mixer;
  playScene(mixer, clips, state.range(0) != 0);
  std::vector<float> out(kFrame * 2);
  for (auto _ : state) {
    mixer.mix(out.data(), kFrame);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetLabel(state.range(0) ? "with streamed music" : "effects only");
}
BENCHMARK(BM_MixFrameEngineAndEightEffects)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_AdvanceFrameNobodyListening(benchmark::State& state) {
  vt::ClipLibrary clips(vt::defaultSoundFolder());
  vt::Mixer mixer;
  playScene(mixer, clips, true);
  for (auto _ : state) mixer.advance(kFrame);
}
BENCHMARK(BM_AdvanceFrameNobodyListening)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
