#pragma once
// The command line of `vantrova`. See docs/command-line.md.
#include <optional>
#include <string>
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
  std::string remoteConfig;
  bool offline = false;
  bool online = false;
  std::optional<double> seconds;  // headless: stop after this much game time at the fixed step
  bool demo = false;              // headless demo of the README
  bool help = false;
  bool version = false;
  std::vector<std::string> extra;  // --key=value knobs handed to services (ads simulator, ...)
};

// Parses argv. On a usage error returns false with `error` set (exit status 2).
bool parseCommandLine(int argc, const char* const* argv, Options& out, std::string& error);
std::string usageText();
// $XDG_DATA_HOME/vantrova, or ~/.local/share/vantrova.
std::string defaultDataDir();

}  // namespace app
