// The car catalogue: a file is taken whole or refused with a reason, and a taken car is in range.
#include <cstdlib>

#include "engine/vehicle/car_model.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vt::fuzz::QuietLog quiet;
  std::vector<vt::CarModel> cars;
  std::string error;
  if (vt::parseCarCatalog(vt::fuzz::text(data, size), cars, error)) {
    for (const vt::CarModel& c : cars)
      if (c.name.empty() || !(c.mass >= 300 && c.mass <= 5000) || c.price < 0) std::abort();
  } else if (error.empty()) {
    std::abort();
  }
  return 0;
}
