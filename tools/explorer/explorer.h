#pragma once
// A restless player, driven by a seed: starts the game headless at the launch scene and, step
// after step, presses any control a press can reach, taps and drags anywhere, presses the back
// key and other keys, waits, drives (by hand, by the autopilot, off the edge), lets the clock run
// out, turns the connection off and on, leaves the app and comes back, and starts the game again
// when it quits. The ad simulator's fill, failures, delays and rewards, the remote values and the
// starting progress are drawn from the same seed, so a seed replays the same run. After every
// frame and step the invariants (invariants.h) are checked; the first that breaks ends the run
// with the seed, the step and the road that led there.
#include <cstdint>
#include <deque>
#include <string>

#include "tools/explorer/coverage.h"

namespace explorer {

struct Result {
  bool ok = true;
  int steps = 0;           // steps taken
  std::string failure;     // what broke, with the step and the road that led there
  Coverage coverage;
};

// Explores `steps` steps from `seed` in a data folder of its own under `dataDir`.
Result explore(uint64_t seed, int steps, const std::string& dataDir, bool verbose);

}  // namespace explorer
