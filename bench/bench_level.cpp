// A whole headless attempt of level 20: the level scene is loaded, the countdown runs and the
// clock counts down to its time-out, every behaviour of the level ticking at the fixed step.
// Physics and the autopilot join the measurement as soon as this build has them.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/ui/scene_visuals.h"
#include "game/level/Timer.h"
#include "game/scenes/GameContent.h"
#include "game/state/StaticDataHandler.h"

static void BM_HeadlessAttemptLevel20(benchmark::State& state) {
  double simulated = 0;
  for (auto _ : state) {
    vt::Engine e(vt::EngineConfig{"", false, false});
    vt::RenderSettings render;
    e.setService<vt::RenderSettings>(&render);
    game::registerGameContent(e);
    e.prefs().setString("IsFirst", "false");
    StaticDataHandler::instance().SelectedLevel = 20;
    e.scenes().switchNow("InGame");
    int frames = 0;
    // Until the clock has run out, as an attempt that never reaches the finish would.
    while (!(Timer::instance && Timer::instance->doOnce) && frames < 60 * 600) {
      e.frame(vt::Time::kFixedFrame);
      ++frames;
    }
    simulated += frames * vt::Time::kFixedFrame;
  }
  state.counters["sim_s_per_iter"] = simulated / static_cast<double>(state.iterations());
  state.counters["x_realtime"] =
      benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessAttemptLevel20)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
