// The settings file, then every typed read of every key it gave.
#include "engine/services/settings.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vt::fuzz::QuietLog quiet;
  vt::ServiceSettings s;
  if (!s.loadText(vt::fuzz::text(data, size), "fuzz")) return 0;
  for (const auto& [key, value] : s.values()) {
    (void)s.getNumber(key, 1);
    (void)s.getNumberIn(key, 1, 0, 10);
    (void)s.getInt(key, 1);
    (void)s.getBool(key, false);
  }
  return 0;
}
