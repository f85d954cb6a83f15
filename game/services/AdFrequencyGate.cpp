/*
 * Counts a call, reads N from the text and tells whether this call is an N-th one.
 */
#include "game/services/AdFrequencyGate.h"

#include <charconv>

#include "engine/core/log.h"

bool AdFrequencyGate(int& counter, std::string_view remoteValue, std::string_view key) {
  // Counted before the checks, so calls with empty or unreadable text count too.
  ++counter;
  if (remoteValue.empty()) return false;
  int n = 0;
  auto [end, error] = std::from_chars(remoteValue.data(), remoteValue.data() + remoteValue.size(), n);
  if (error != std::errc() || end != remoteValue.data() + remoteValue.size()) {
    vt::logLine("ad frequency " + std::string(key) + " = '" + std::string(remoteValue) +
                "' is not a whole number; no interstitial this time");
    return false;
  }
  // With N = 3 the answers run no, no, yes, then start over.
  const bool ask = n == -1 || (n > 0 && counter % n == 0);
  if (counter >= n) counter = 0;
  return ask;
}
