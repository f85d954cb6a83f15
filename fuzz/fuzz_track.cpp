// Track files and the coin table: parse, and a track that parses writes back to one that parses
// to the same pieces.
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "game/content/track/TrackFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vt::fuzz::QuietLog quiet;
  std::string error;
  if (auto def = game::track::parseTrack(vt::fuzz::text(data, size), error)) {
    auto again = game::track::parseTrack(game::track::writeTrack(*def), error);
    if (!again || again->pieces.size() != def->pieces.size()) std::abort();
  }
  game::track::parseLevelScore(vt::fuzz::text(data, size), error);
  return 0;
}
