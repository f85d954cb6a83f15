#pragma once
// The windowed run: the same prepared engine as headless, driven by real time (or by the fixed
// step while a script runs, so a script behaves the same in both), drawn in a window.
#include "app/game_app.h"

namespace app {

// Prepares the run (as `prepare` does) while the window opens, then plays it. Returns the exit
// status: 0 done, 1 a script check failed, 2 a usage error or the window could not open.
// `start.at` is when the program began, for the time to the first picture and the first frame.
int runWindowed(const Options& options, const StartUp& start);

}  // namespace app
