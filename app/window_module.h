#pragma once
// The window as a module of its own (vantrova-window.so): SDL, OpenGL, the text shaper and the
// sound card's client come with it, and the executable loads it only when a run opens a window,
// so a headless run of the game never maps or relocates them. The module binds to the engine in
// the executable, which exports its symbols for it; see docs/window.md.
#include <string>

#include "app/game_app.h"

namespace app {

// What the module exports under kWindowModuleSymbol.
struct WindowModule {
  const char* version;  // VT_VERSION of the build it comes from: it fits only its own executable
  WindowedRun run;
};
inline constexpr const char* kWindowModuleSymbol = "vantrova_window_module";
inline constexpr const char* kWindowModuleFile = "vantrova-window.so";

// Loads the module at `path` and returns its windowed run, or null with `error` saying why (the
// file missing, a library it needs missing, a module of another build).
WindowedRun loadWindowModule(const std::string& path, std::string& error);

// The executable's windowed run: loads the module from the program's module folder
// (engine/core/program_module.h) and runs it. A module that is missing or does not load is one
// line on stderr and the status of a damaged install (kContentMissing).
int runWindowedFromModule(const Options& options, const StartUp& start);

}  // namespace app
