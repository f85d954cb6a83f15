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
  // A counted text ("{0} coins"): the plural form that `count` takes in the current language.
  virtual std::string translateCount(std::string_view key, long count, const std::vector<std::string>& args = {}) const {
    (void)count;
    return translate(key, args);
  }
  // The current language is written right to left: pages mirror and text starts at the right.
  virtual bool rightToLeft() const { return false; }
  // The current language as a tag ("en", "zh_TW"): fonts pick the glyph forms of that language.
  virtual std::string_view languageTag() const { return "en"; }
  // Changes whenever the texts change, so widgets can keep what they showed until then.
  virtual uint64_t revision() const = 0;
};

}  // namespace vt
