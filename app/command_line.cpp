/*
 * Turns the arguments into an Options, and later derives the window's settings and the data
 * folder. parseCommandLine stops at the first bad argument and leaves its message in `error` for
 * the caller to print. A --KNOB=VALUE argument is not judged there: it goes to `extra` without its
 * dashes, and prepare() refuses it later if neither isAppKnob nor the settings know its name.
 * windowKnobs reads that same list again for the window.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "engine/visuals/scene_visuals.h"
#include "engine/services/settings.h"
#include "game/content/LevelContent.h"

namespace app {

namespace {
constexpr int kMaxCarIndex = 99;
constexpr double kMaxSeconds = 24 * 3600.0;
constexpr int kMinWindowSide = 160, kMaxWindowSide = 16384;
// The --KNOB=VALUE options the app reads itself; every other knob must name a setting.
constexpr std::string_view kAppKnobs[] = {"settings", "window-size", "vsync", "fullscreen"};

// The whole text must be the number: from_chars takes no leading space or plus sign, and the `end`
// test refuses a tail, so "+5" and "12x" both fail. A number too big for int comes back as an
// error. `out` is written only on success.
bool parseInt(std::string_view s, int min, int max, int& out) {
  int v = 0;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || error != std::errc() || end != s.data() + s.size() || v < min || v > max) return false;
  out = v;
  return true;
}
}  // namespace

bool isAppKnob(std::string_view key) {
  for (auto k : kAppKnobs)
    if (k == key) return true;
  return false;
}

std::string usageText() {
  return "usage: vantrova [--headless] [--data-dir DIR] [--scene NAME] [--level N | --free] [--car I]\n"
         "                [--autoplay] [--script FILE] [--screenshot FILE] [--audio-out FILE]\n"
         "                [--seconds S] [--demo] [--graphics low|medium|high]\n"
         "                [--remote-config URL_OR_FILE] [--offline | --online] [--KNOB=VALUE ...]\n"
         "       vantrova --help | --version\n"
         "A stunt-driving game: in a window, or --headless at a fixed step for tests and scripts.\n"
         "The options are described in the manual page, vantrova(6).\n";
}

bool parseCommandLine(int argc, const char* const* argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    // Moves the loop's own `i` on, so the value is not read again as an option. The next argument
    // is taken whatever it looks like: `--scene --free` asks for a scene named "--free".
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = std::string(a) + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    auto intValue = [&](std::optional<int>& out, int min, int max) {
      std::string v;
      if (!value(v)) return false;
      int n = 0;
      if (!parseInt(v, min, max, n)) {
        error = std::string(a) + " needs a whole number from " + std::to_string(min) + " to " +
                std::to_string(max) + ", not '" + v + "'";
        return false;
      }
      out = n;
      return true;
    };
    if (a == "--headless") o.headless = true;
    else if (a == "--data-dir") { if (!value(o.dataDir)) return false; }
    else if (a == "--scene") { if (!value(o.scene)) return false; }
    else if (a == "--level") { if (!intValue(o.level, 1, game::kCareerLevels)) return false; }
    else if (a == "--free") o.freeMode = true;
    else if (a == "--car") { if (!intValue(o.car, 0, kMaxCarIndex)) return false; }
    else if (a == "--autoplay") o.autoplay = true;
    else if (a == "--script") { if (!value(o.script)) return false; }
    else if (a == "--screenshot") { if (!value(o.screenshot)) return false; }
    else if (a == "--audio-out") { if (!value(o.audioOut)) return false; }
    else if (a == "--remote-config") { if (!value(o.remoteConfig)) return false; }
    else if (a == "--offline") o.offline = true;
    else if (a == "--online") o.online = true;
    else if (a == "--demo") o.demo = true;
    else if (a == "--seconds") {
      std::string v;
      if (!value(v)) return false;
      char* end = nullptr;
      double s = std::strtod(v.c_str(), &end);
      // Empty text needs its own test, since strtod would leave `end` on the terminator and return
      // 0. The range is written as a negated "inside" so that NaN, which fails every comparison,
      // is refused too; "inf" fails the upper bound.
      if (v.empty() || *end != '\0' || !(s >= 0 && s <= kMaxSeconds)) {
        error = "--seconds needs a number of seconds from 0 to " + std::to_string(static_cast<int>(kMaxSeconds)) +
                ", not '" + v + "'";
        return false;
      }
      o.seconds = s;
    }
    else if (a == "--graphics") {
      if (!value(o.graphics)) return false;
      vt::GraphicsQuality q;
      if (!vt::parseQuality(o.graphics, q)) {
        error = "--graphics needs low, medium or high, not '" + o.graphics + "'";
        return false;
      }
    }
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--version") o.version = true;
    else if (a.substr(0, 2) == "--" && a.find('=') != std::string_view::npos) o.extra.emplace_back(a.substr(2));
    else {
      // A value joined to a known option, as in --level=3, does not end here: the branch above
      // puts "level=3" in `extra`.
      error = "unknown option " + std::string(a);
      return false;
    }
  }
  // Checked after the loop, so the order of the two options does not matter.
  if (o.level && o.freeMode) {
    error = "--level and --free exclude each other";
    return false;
  }
  if (o.offline && o.online) {
    error = "--offline and --online exclude each other";
    return false;
  }
  return true;
}

WindowKnobs windowKnobs(const std::vector<std::string>& extra) {
  vt::ServiceSettings knobs;
  knobs.applyOverrides(extra);
  WindowKnobs w;
  w.vsync = knobs.getBool("vsync", w.vsync);
  w.fullscreen = knobs.getBool("fullscreen", w.fullscreen);
  if (!knobs.has("window-size")) return w;
  const std::string size = knobs.getString("window-size");
  const size_t x = size.find('x');
  int width = 0, height = 0;
  // For "1280x720" `x` is 4, so the halves are "1280" and "720". With "800x600x2" the second half
  // is "600x2", which parseInt refuses. Both halves are parsed before either is stored, so a bad
  // height cannot leave a given width beside the default height.
  if (x != std::string::npos && parseInt(std::string_view(size).substr(0, x), kMinWindowSide, kMaxWindowSide, width) &&
      parseInt(std::string_view(size).substr(x + 1), kMinWindowSide, kMaxWindowSide, height)) {
    w.width = width;
    w.height = height;
  } else {
    vt::logLine("setting window-size = '" + size + "' is not WIDTHxHEIGHT, each from " +
                std::to_string(kMinWindowSide) + " to " + std::to_string(kMaxWindowSide) + "; its default is used");
  }
  return w;
}

// A variable that is set but empty counts as unset. With neither usable, the folder is relative to
// the working directory.
std::string defaultDataDir() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/vantrova";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/vantrova";
  return "vantrova-data";
}

}  // namespace app
