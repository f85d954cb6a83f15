// Automation scripts as the loader reads them: split into words, matched to commands, values
// checked. A script that loads has only lines whose values the commands can use.
#include "engine/automation/automation.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vt::fuzz::QuietLog quiet;
  static const vt::ScriptCommands commands;
  vt::ScriptRunner runner(commands);
  std::string error;
  runner.loadText(vt::fuzz::text(data, size), error);
  return 0;
}
