// Frames per second of the window at 1280x720 in a level-like scene: the 3D world, the in-level
// widgets, the on-screen driving controls and shaped text, presented each frame without vsync so
// the figure is the renderer's own speed. Needs a display (Xvfb with Mesa's software renderer is the reference setup):
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -s "-screen 0 1920x1080x24" ./build/bench/window_frame_bench
#include <benchmark/benchmark.h>

#ifdef VT_HAS_WINDOW
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>

#include "engine/render/game_window.h"
#include "engine/controls/touch_controls.h"
#include "tests/render/stunt_track_scene.h"

namespace {

// CPU seconds used by the whole process, every thread included: with a software renderer the
// drawing runs on its own threads, and on a shared machine this counts the work of a frame
// better than the wall clock does.
double processCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
  return s(u.ru_utime) + s(u.ru_stime);
}

void BM_WindowFrameLevel1280x720(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("no DISPLAY: run under Xvfb");
    return;
  }
  vt::Engine engine(vt::EngineConfig{"", false, false});
  vt::UiSystem ui(engine);
  vt::RenderSettings settings;
  engine.setService<vt::RenderSettings>(&settings);
  std::string error;
  auto window = vt::GameWindow::open(engine, ui, vt::WindowOptions{1280, 720, false, false, "bench"}, error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  vt::test::buildStuntTrack(engine);
  // A level shows them whenever the car is driven by touch; translucent, they are a good part of
  // a frame's cost.
  engine.createObject("Controls_UI").addComponent<vt::TouchDrivingControls>();
  for (int i = 0; i < 10; ++i) {  // upload meshes and glyphs before measuring
    window->pumpEvents();
    engine.frame(vt::Time::kFixedFrame);
  }
  const double cpuBefore = processCpuSeconds();
  for (auto _ : state) {
    window->pumpEvents();
    engine.frame(vt::Time::kFixedFrame);
  }
  const double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["cpu_ms_per_frame"] = (processCpuSeconds() - cpuBefore) * 1000 / frames;
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WindowFrameLevel1280x720)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
#endif

BENCHMARK_MAIN();
