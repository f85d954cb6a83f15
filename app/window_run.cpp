#include "app/window_run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <string>

#include "app/graphics_quality.h"
#include "engine/audio/audio_device.h"
#include "engine/render/compose_cache.h"
#include "engine/render/game_window.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }
int msBetween(Clock::time_point from, Clock::time_point to) {
  return static_cast<int>(std::chrono::duration<double, std::milli>(to - from).count());
}

vt::WindowOptions windowOptions(const Options& o) {
  const WindowKnobs knobs = windowKnobs(o.extra);
  vt::WindowOptions w;
  w.width = knobs.width;
  w.height = knobs.height;
  w.vsync = knobs.vsync;
  w.fullscreen = knobs.fullscreen;
  return w;
}

// One frame after another, until the window closes, the game quits, a script ends or the
// --seconds have passed; then the screenshot, the frame rate line and the exit status.
class FrameLoop {
 public:
  FrameLoop(const Options& o, Run& run, vt::GameWindow& window) : o_(o), run_(run), window_(window) {}

  bool step() {
    vt::Engine& e = *run_.engine;
    if (window_.closeRequested() || e.app().quitRequested()) return false;
    if (run_.script) {
      run_.script->step(e);
      if (run_.script->failed() || run_.script->finished()) return false;
    }
    window_.pumpEvents();
    Clock::time_point now = Clock::now();
    // Real time, except under a script, which counts frames at the fixed step; a long stall
    // (a dragged window, a breakpoint) counts as a tenth of a second, not a leap.
    double dt = run_.script ? vt::Time::kFixedFrame
                            : std::clamp(std::chrono::duration<double>(now - last_).count(), 0.0, 0.1);
    last_ = now;
    e.frame(dt);
    if (++frames_ == 1) {
      firstFrame_ = Clock::now();
      e.log().line("first frame drawn " + std::to_string(msBetween(started_, firstFrame_)) + " ms after start");
    }
    return !(o_.seconds && secondsSince(firstFrame_) >= *o_.seconds);
  }

  int finish() {
    vt::Engine& e = *run_.engine;
    if (!o_.screenshot.empty()) {
      window_.requestCapture(o_.screenshot);
      e.frame(vt::Time::kFixedFrame);
    }
    if (frames_ > 1) {
      double seconds = secondsSince(firstFrame_);
      char line[160];
      std::snprintf(line, sizeof line, "drew %llu frames in %.2f s: %.1f frames per second",
                    static_cast<unsigned long long>(frames_ - 1), seconds, (frames_ - 1) / std::max(seconds, 1e-9));
      e.log().line(line);
    }
    if (run_.script && run_.script->failed()) {
      std::fprintf(stderr, "script check failed at %s\n", run_.script->failure().c_str());
      return 1;
    }
    return 0;
  }

  void setStart(Clock::time_point started) { started_ = started; }

 private:
  const Options& o_;
  Run& run_;
  vt::GameWindow& window_;
  Clock::time_point started_{}, last_ = Clock::now(), firstFrame_{};
  uint64_t frames_ = 0;
};

// What a windowed run holds; in a browser it outlives runWindowed, whose caller returns to the
// page while the page's own loop calls each frame.
struct WindowSession {
  Options options;
  Run run;
  std::unique_ptr<vt::GameWindow> window;
  std::unique_ptr<FrameLoop> loop;
};

#ifdef __EMSCRIPTEN__
void browserFrame(void* arg) {
  auto* w = static_cast<WindowSession*>(arg);
  if (w->loop->step()) return;
  emscripten_cancel_main_loop();
  int status = w->loop->finish();
  w->run.engine->log().line("the game stopped (status " + std::to_string(status) + ")");
  const std::string tellPage = "Module.onGameStopped && Module.onGameStopped(" + std::to_string(status) + ")";
  emscripten_run_script(tellPage.c_str());
}
#endif

}  // namespace

int runWindowed(const Options& options, const StartUp& start) {
  // The game is prepared on a worker while this thread starts SDL and the GL driver, which takes
  // most of the wait for a first picture. Nothing in the engine is touched here until the worker
  // is done; the window joins the engine only then.
  // Before the worker starts: it changes the environment.
  const std::string cache = vt::defaultCacheDir();
  if (!cache.empty()) vt::useComposeCache(cache + "/compose");
  auto w = std::make_unique<WindowSession>();
  w->options = options;
  const Options& o = w->options;
  Run& run = w->run;
  std::string prepareError;
  std::future<bool> prepared =
      std::async(std::launch::async, [&] { return prepare(o, false, run, prepareError, start.content); });
  std::string error;
  w->window = vt::GameWindow::startDisplay(windowOptions(o), error);
  if (!prepared.get()) {
    w->window.reset();
    std::fprintf(stderr, "%s\n", prepareError.c_str());
    return run.contentDamaged ? kContentMissing : 2;
  }
  if (!w->window) {
    std::fprintf(stderr, "Could not open the game window (%s): run `vantrova --headless` to play without one.\n",
                 error.c_str());
    return 2;
  }
  vt::Engine& e = *run.engine;
  e.log().line("first picture on screen " + std::to_string(msBetween(start.at, w->window->plainFrameShown())) +
               " ms after start (plain, while the level loads)");
  run.renderSettings->quality = chooseGraphicsQuality(o.graphics, e.prefs(), w->window->softwareRenderer());
  w->window->attach(e, *run.ui);
  run.audio->openDevice(&vt::openAudioDevice);

  w->loop = std::make_unique<FrameLoop>(o, run, *w->window);
  w->loop->setStart(start.at);
#ifdef __EMSCRIPTEN__
  // The browser draws only when the page hands control back to it: each frame is one call from
  // its animation loop, and the run lives on after this returns.
  emscripten_set_main_loop_arg(browserFrame, w.release(), 0, false);
  return 0;
#else
  while (w->loop->step()) {
  }
  return w->loop->finish();
#endif
}

}  // namespace app
