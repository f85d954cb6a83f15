#pragma once
// The texts the player reads, by key, as the widgets ask for them. The localization service
// (engine/services/localization.h) provides it; the UI knows only this.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

class TextCatalog {
 public:
  virtual ~TextCatalog() = default;
  // The text of `key` with {0}, {1}, ... filled in; the key itself when no catalog has it.
  virtual std::string translate(std::string_view key, const std::vector<std::string>& args = {}) const = 0;
  // Changes whenever the texts change, so widgets can keep what they showed until then.
  virtual uint64_t revision() const = 0;
};

}  // namespace vt
