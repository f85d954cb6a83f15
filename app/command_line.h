#pragma once
// The command line of `vantrova`. See docs/command-line.md.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  std::string dataDir;       // empty: the XDG data folder
  std::string scene;         // start scene instead of the launch scene
  std::optional<int> level;  // career level to start
  bool freeMode = false;
  std::optional<int> car;
  bool autoplay = false;
  std::string script;
  std::string screenshot;
  std::string audioOut;  // also write the mix to this WAV file
  std::string remoteConfig;
  bool offline = false;
  bool online = false;
  std::optional<double> seconds;  // headless: stop after this much game time at the fixed step
  bool demo = false;              // headless demo of the README
  std::string graphics;   // low, medium or high; empty: the stored choice
  bool help = false;
  bool version = false;
  std::vector<std::string> extra;  // --key=value knobs handed to services (ads simulator, ...)
};

// Parses argv. On a usage error returns false with `error` set (exit status 2).
bool parseCommandLine(int argc, const char* const* argv, Options& out, std::string& error);
std::string usageText();
// True for the --KNOB=VALUE names the app reads itself (window size, the settings file); any
// other knob must name a setting of the settings file, or the command line is refused.
bool isAppKnob(std::string_view key);
// The window's knobs: --window-size=WIDTHxHEIGHT (each 160 to 16384), --vsync and --fullscreen
// (on or off, true or false, 1 or 0, yes or no). A value that is none of these is logged once
// and its default kept.
struct WindowKnobs {
  int width = 1280;
  int height = 720;
  bool vsync = true;
  bool fullscreen = false;
};
WindowKnobs windowKnobs(const std::vector<std::string>& extra);

// $XDG_DATA_HOME/vantrova, or ~/.local/share/vantrova.
std::string defaultDataDir();

}  // namespace app
