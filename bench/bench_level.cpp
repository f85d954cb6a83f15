// A whole headless attempt of level 20 by the autopilot with the first car, as
// `vantrova --headless --level 20 --car 0 --autoplay` runs it: the level scene is loaded, the
// countdown runs, the car drives the whole track in the Bullet world at 120 ticks a second with
// every trigger tested, glides to its final position and the complete page opens. Startup (the
// engine, the services, the scene) is inside the measurement, as it is for the command.
//
// x_realtime is game seconds simulated per second of wall time, on one core.
#include <benchmark/benchmark.h>

#include <string>

#include "app/autoplay_run.h"
#include "app/game_app.h"

static void BM_AutopilotAttemptLevel20(benchmark::State& state) {
  double simulated = 0;
  for (auto _ : state) {
    app::Options o;
    o.headless = true;
    o.autoplay = true;
    o.level = 20;
    o.car = 0;
    app::Run run;
    std::string error;
    if (!app::prepare(o, true, run, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    app::AttemptResult r = app::runAttempt(run, false);
    if (!r.passed) {
      state.SkipWithError(r.verdict.c_str());
      return;
    }
    simulated += r.gameSeconds;
  }
  state.counters["game_s_per_attempt"] = simulated / static_cast<double>(state.iterations());
  state.counters["x_realtime"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutopilotAttemptLevel20)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
