#pragma once
// The windowed run: the same prepared engine as headless, driven by real time (or by the fixed
// step while a script runs, so a script behaves the same in both), drawn in a window.
#include <chrono>

#include "app/game_app.h"

namespace app {

// Returns the exit status: 0 done, 1 a script check failed, 2 the window could not open.
// `started` is when the program began, for the time to the first drawn frame.
int runWindowed(const Options& options, Run& run, std::chrono::steady_clock::time_point started);

}  // namespace app
