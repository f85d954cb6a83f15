#pragma once
// The automation script's UI commands:
//   press PATH               clicks the centre of the widget through the same hit-test as the
//                            mouse; fails when the press is blocked, covered or lands nowhere
//   expect text PATH "TEXT"  the text the widget (or its first label below it) shows
//   screenshot FILE          writes the next drawn frame as a PNG through the window's
//                            FrameCapture; headless runs have no frame, so it is logged and skipped
#include "engine/automation/automation.h"

namespace vt {

void registerUiScriptCommands(ScriptCommands& commands);

}  // namespace vt
