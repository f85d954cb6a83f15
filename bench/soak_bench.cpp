// A long session in one process: the autopilot plays 1,000 attempts of the career levels one
// after another (each level scene loaded afresh, as the retry and next buttons do), and the
// resident memory is read after a warm-up of 20 attempts and again at the end. Whatever the
// engine keeps per attempt (objects, routines, log lines, analytics events, saved progress)
// shows up as growth; the aim is none beyond a fixed bound.
//
//   build/bench/soak_bench            (about 30 s)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/autoplay_run.h"
#include "app/game_app.h"
#include "engine/scene/engine.h"
#include "game/state/StaticDataHandler.h"

namespace {

constexpr int kAttempts = 1000;
constexpr int kWarmUp = 20;

double residentMegabytes() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_ThousandAttemptsInOneProcess(benchmark::State& state) {
  for (auto _ : state) {
    app::Options o;
    o.headless = true;
    o.autoplay = true;
    o.level = 1;
    o.car = 0;
    char folder[] = "/tmp/vt-soak-XXXXXX";  // progress is saved to disk, as in play
    if (!mkdtemp(folder)) {
      state.SkipWithError("no temporary folder");
      return;
    }
    o.dataDir = folder;
    auto run = std::make_unique<app::Run>();
    std::string error;
    if (!app::prepare(o, true, *run, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    double warm = 0, half = 0;
    int passed = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      if (attempt > 0) {
        StaticDataHandler::instance().SelectedLevel = 1 + attempt % 5;
        run->engine->scenes().switchNow("InGame");
      }
      if (app::runAttempt(*run, false).passed) ++passed;
      if (attempt + 1 == kWarmUp) warm = residentMegabytes();
      if (attempt + 1 == kAttempts / 2) half = residentMegabytes();
    }
    const double end = residentMegabytes();
    state.counters["attempts"] = kAttempts;
    state.counters["passed"] = passed;
    state.counters["rss_after_warmup_MB"] = warm;
    state.counters["rss_growth_MB"] = end - warm;
    state.counters["rss_growth_second_half_MB"] = end - half;
    state.counters["log_lines_kept"] = static_cast<double>(run->engine->log().lines().size());
    state.counters["events_kept"] = static_cast<double>(run->engine->analytics().events().size());
    std::error_code ec;
    run.reset();
    std::filesystem::remove_all(folder, ec);
  }
}
BENCHMARK(BM_ThousandAttemptsInOneProcess)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
