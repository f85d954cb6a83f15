#pragma once
// Shared by the fuzz targets: a quiet log, and the input as text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"

namespace vt::fuzz {

// For one input: what the code under test logs is kept in memory, not printed, and forgotten
// when the input is done (lines kept from one input to the next would look like a leak and make
// the fuzzer scan for one after every input).
class QuietLog {
 public:
  QuietLog() { (void)log(); }
  ~QuietLog() { log().clearMemory(); }

 private:
  static Log& log() {
    static Log* quiet = [] {
      auto* l = new Log;
      l->setEcho(false);
      Log::pushCurrent(l);
      return l;
    }();
    return *quiet;
  }
};

inline std::string_view text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace vt::fuzz
