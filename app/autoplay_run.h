#pragma once
// Headless attempts driven by the autopilot: `--autoplay` (one attempt at the level or free
// track of the command line, exit 0 only when it was passed) and `--demo` (the same on level 1,
// printing what happens as it happens).
#include <string>
#include <vector>

#include "app/game_app.h"

namespace app {

struct AttemptResult {
  bool passed = false;
  std::string verdict;              // one sentence
  std::vector<std::string> lines;   // what was seen, with game times
  double gameSeconds = 0;           // game time the attempt took
  double realSeconds = 0;           // the time a player would have spent: slow motion runs longer
};

// Runs frames at the fixed step until the attempt is decided or has gone on far longer than
// the level allows. `echo` prints each line to stdout as it happens.
AttemptResult runAttempt(Run& run, bool echo);

// The command-line forms: print the outcome and return the exit status.
int runAutoplay(Run& run);
int runDemo(Run& run);

}  // namespace app
