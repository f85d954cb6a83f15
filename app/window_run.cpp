#include "app/window_run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/render/game_window.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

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

int runWindowed(const Options& o, Run& run, Clock::time_point start) {
  vt::Engine& e = *run.engine;
  std::string error;
  std::unique_ptr<vt::GameWindow> window = vt::GameWindow::open(e, *run.ui, windowOptions(o), error);
  if (!window) {
    std::fprintf(stderr, "Could not open the game window (%s): run `vantrova --headless` to play without one.\n",
                 error.c_str());
    return 2;
  }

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
      e.log().line("first frame drawn " + std::to_string(static_cast<int>(secondsSince(start) * 1000)) +
                   " ms after start");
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
