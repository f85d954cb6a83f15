// Ghost files from the data folder: decode; a ghost that decodes encodes back to one that
// decodes to the same level, car and samples.
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "game/state/GhostRun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vt::fuzz::QuietLog quiet;
  std::string error;
  if (auto ghost = game::decodeGhost(vt::fuzz::text(data, size), error)) {
    auto again = game::decodeGhost(game::encodeGhost(*ghost), error);
    if (!again || again->ticks() != ghost->ticks() || again->level != ghost->level || again->car != ghost->car)
      std::abort();
  }
  return 0;
}
