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

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }
int msBetween(Clock::time_point from, Clock::time_point to) {
  return static_cast<int>(std::chrono::duration<double, std::milli>(to - from).count());
}

// Window knobs from the command line's --key=value list: window-size=WxH, vsync=0|1, fullscreen=1.
vt::WindowOptions windowOptions(const Options& o) {
  vt::WindowOptions w;
  for (const std::string& kv : o.extra) {
    size_t eq = kv.find('=');
    std::string key = kv.substr(0, eq), value = eq == std::string::npos ? "" : kv.substr(eq + 1);
    if (key == "window-size") {
      int width = 0, height = 0;
      if (std::sscanf(value.c_str(), "%dx%d", &width, &height) == 2 && width > 0 && height > 0) {
        w.width = width;
        w.height = height;
      } else {
        vt::logLine("window-size " + value + " is not WIDTHxHEIGHT: keeping 1280x720");
      }
    } else if (key == "vsync") {
      w.vsync = value != "0" && value != "off";
    } else if (key == "fullscreen") {
      w.fullscreen = value != "0" && value != "off";
    }
  }
  return w;
}

}  // namespace

int runWindowed(const Options& o, Clock::time_point start) {
  // The game is prepared on a worker while this thread starts SDL and the GL driver, which takes
  // most of the wait for a first picture. Nothing in the engine is touched here until the worker
  // is done; the window joins the engine only then.
  // Before the worker starts: it changes the environment.
  const std::string cache = vt::defaultCacheDir();
  if (!cache.empty()) vt::useComposeCache(cache + "/compose");
  Run run;
  std::string prepareError;
  std::future<bool> prepared =
      std::async(std::launch::async, [&] { return prepare(o, false, run, prepareError); });
  std::string error;
  std::unique_ptr<vt::GameWindow> window = vt::GameWindow::startDisplay(windowOptions(o), error);
  if (!prepared.get()) {
    window.reset();
    std::fprintf(stderr, "%s\n", prepareError.c_str());
    return 2;
  }
  if (!window) {
    std::fprintf(stderr, "Could not open the game window (%s): run `vantrova --headless` to play without one.\n",
                 error.c_str());
    return 2;
  }
  vt::Engine& e = *run.engine;
  e.log().line("first picture on screen " + std::to_string(msBetween(start, window->plainFrameShown())) +
               " ms after start (plain, while the level loads)");
  run.renderSettings->quality = chooseGraphicsQuality(o.graphics, e.prefs(), window->softwareRenderer());
  window->attach(e, *run.ui);
  run.audio->openDevice(&vt::openAudioDevice);

  Clock::time_point last = Clock::now(), firstFrame{};
  uint64_t frames = 0;
  while (!window->closeRequested() && !e.app().quitRequested()) {
    if (run.script) {
      run.script->step(e);
      if (run.script->failed() || run.script->finished()) break;
    }
    window->pumpEvents();
    Clock::time_point now = Clock::now();
    // Real time, except under a script, which counts frames at the fixed step; a long stall
    // (a dragged window, a breakpoint) counts as a tenth of a second, not a leap.
    double dt = run.script ? vt::Time::kFixedFrame
                           : std::clamp(std::chrono::duration<double>(now - last).count(), 0.0, 0.1);
    last = now;
    e.frame(dt);
    if (++frames == 1) {
      firstFrame = Clock::now();
      e.log().line("first frame drawn " + std::to_string(msBetween(start, firstFrame)) + " ms after start");
    }
    if (o.seconds && secondsSince(firstFrame) >= *o.seconds) break;
  }
  if (!o.screenshot.empty()) {
    window->requestCapture(o.screenshot);
    e.frame(vt::Time::kFixedFrame);
  }
  if (frames > 1) {
    double seconds = secondsSince(firstFrame);
    char line[160];
    std::snprintf(line, sizeof line, "drew %llu frames in %.2f s: %.1f frames per second",
                  static_cast<unsigned long long>(frames - 1), seconds, (frames - 1) / std::max(seconds, 1e-9));
    e.log().line(line);
  }
  if (run.script && run.script->failed()) {
    std::fprintf(stderr, "script check failed at %s\n", run.script->failure().c_str());
    return 1;
  }
  return 0;
}

}  // namespace app
