/*
 * Finds the window's code at run time and passes the run on to it. Each step of loading gives up
 * with a null result and a reason in `error`, which runWindowedFromModule turns into one message
 * and an exit status.
 */
#include "app/window_module.h"

#include <cstdio>
#include <cstring>

#include "engine/core/program_module.h"

namespace app {

WindowedRun loadWindowModule(const std::string& path, std::string& error) {
  const vt::ProgramModule module = vt::ProgramModule::load(path, error);
  if (!module.loaded()) return nullptr;
  const auto* entry = static_cast<const WindowModule*>(module.find(kWindowModuleSymbol, error));
  if (!entry) return nullptr;
  // The version must match exactly, because Options and StartUp are passed by reference and both
  // sides must agree on their layout.
  if (!entry->version || std::strcmp(entry->version, VT_VERSION) != 0 || !entry->run) {
    error = path + " is from version " + (entry->version ? entry->version : "(none)") + " of the game, not " VT_VERSION;
    return nullptr;
  }
  return entry->run;
}

int runWindowedFromModule(const Options& options, const StartUp& start) {
  const std::string path = vt::moduleDir() + "/" + kWindowModuleFile;
  std::string error;
  const WindowedRun run = loadWindowModule(path, error);
  if (!run) {
    std::fprintf(stderr,
                 "The game's window module could not be loaded (%s): reinstall the game, or run `vantrova "
                 "--headless` to play without a window.\n",
                 error.c_str());
    return kContentMissing;
  }
  return run(options, start);
}

}  // namespace app
