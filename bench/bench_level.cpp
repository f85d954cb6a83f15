// A whole headless attempt of levels 1, 20 and 40 by the autopilot with the first car, as
// `vantrova --headless --level 20 --car 0 --autoplay` runs it: the level scene is loaded, the
// countdown runs, the car drives the whole track in the Bullet world at 120 ticks a second with
// every trigger tested, glides to its final position and the complete page opens. Startup (the
// engine, the services, the scene) is inside the measurement, as it is for the command.
//
// x_realtime is how many times faster than a player the attempt runs: the seconds the attempt
// would take on screen (slow-motion jumps included, at their real length) per second of wall
// time. Run it on one core: taskset -c 0 build/bench/bench_level
#include <benchmark/benchmark.h>

#include <string>

#include "app/autoplay_run.h"
#include "app/game_app.h"
#include "game/content/ContentCheck.h"
#include "game/content/LevelContent.h"

static void BM_AutopilotAttempt(benchmark::State& state) {
  double simulated = 0, played = 0;
  for (auto _ : state) {
    app::Options o;
    o.headless = true;
    o.autoplay = true;
    o.level = static_cast<int>(state.range(0));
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
    played += r.realSeconds;
  }
  state.counters["game_s_per_attempt"] = simulated / static_cast<double>(state.iterations());
  state.counters["played_s_per_attempt"] = played / static_cast<double>(state.iterations());
  state.counters["x_realtime"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
  // The cost of a played second, which should not grow with the level (docs/levels.md).
  state.counters["us_per_played_s"] = benchmark::Counter(played, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AutopilotAttempt)->Arg(1)->Arg(20)->Arg(40)->ArgName("level")->Unit(benchmark::kMillisecond);

// Loading the level scene alone, as a retry does: every object, component and field of the
// scene, the fifteen cars, and the objects of the scene before it destroyed. Taken once the run
// is prepared, so it measures the load, not the start of the process.
static void BM_LoadLevelScene(benchmark::State& state) {
  app::Options o;
  o.headless = true;
  o.level = 20;
  app::Run run;
  std::string error;
  if (!app::prepare(o, true, run, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) run.engine->scenes().switchNow("InGame");
}
BENCHMARK(BM_LoadLevelScene)->Unit(benchmark::kMicrosecond);

// The start-up check of the content folder, which every run of the program pays before its first
// scene: every track, the coin table, the cars and the settings read and parsed once.
static void BM_ContentCheckAtStart(benchmark::State& state) {
  const std::string dir = game::contentDir();
  for (auto _ : state) {
    std::string problem = game::contentProblem(dir);
    if (!problem.empty()) {
      state.SkipWithError(problem.c_str());
      return;
    }
  }
}
BENCHMARK(BM_ContentCheckAtStart)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
