#pragma once
// The automation script's ads commands:
//   ad close   taps the close control of the full-screen ad on screen, through the same routing
//              as a finger; fails when no full-screen ad is showing
#include "engine/automation/automation.h"

namespace vt {

void registerAdScriptCommands(ScriptCommands& commands);

}  // namespace vt
