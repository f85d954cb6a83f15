// The remote configuration a run stored for the next one, damaged any way a disk or an editor can.
#include <cstdlib>

#include "engine/services/remote_config.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vt::fuzz::QuietLog quiet;
  if (auto state = vt::parseStoredRemoteState(vt::fuzz::text(data, size))) {
    // Stored times come back within what the clock can hold, so they print as dates.
    if (state->fetchTime < vt::Clock::time_point{} || state->throttledEndTime < vt::Clock::time_point{}) std::abort();
    (void)vt::formatUtc(state->fetchTime);
    (void)vt::formatUtc(state->throttledEndTime);
  }
  return 0;
}
