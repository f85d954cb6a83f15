#pragma once
// The headless demo of a player's road: the launch scene, the start screen, the daily reward, the
// menu's mode and level pages, level 1 driven by the autopilot, and back to the level page with
// level 2 open. Every step goes through the same presses a player makes, and is printed.
#include "app/game_app.h"

namespace app {

// Returns the exit status: 0 when the whole road was taken.
int runMenuDemo(Run& run);

}  // namespace app
