// A remote configuration answer, as a server (or a file) may send it.
#include "engine/services/remote_config.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vt::fuzz::QuietLog quiet;
  static const std::set<std::string> numberKeys = {"rewardCash", "levelfailadfrequency", "ratingFrequency"};
  std::map<std::string, std::string> values;
  std::string why;
  vt::parseRemoteAnswer(vt::fuzz::text(data, size), numberKeys, values, why);
  return 0;
}
