#pragma once
// Texts the player reads, by key. What it implements: gettext PO catalogs under one folder, one
// folder per language with one catalog per area of the game (content/lang/en/pages.po, ...), the
// key as msgid and the text as msgstr, placeholders {0}, {1}; English as the fallback of every
// key. What it leaves out for now: plural forms and the other languages' selection rules.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/text_catalog.h"

namespace vt {

class Localization : public TextCatalog {
 public:
  static constexpr const char* kFallbackLanguage = "en";

  // The folder holding one sub-folder per language.
  void setFolder(std::string folder);
  // Loads a language's catalogs over the English ones; false (and a log line) when it has none.
  bool setLanguage(const std::string& language);
  const std::string& language() const { return language_; }

  // The text of `key` with {0}, {1}, ... filled in; the key itself when no catalog has it.
  std::string translate(std::string_view key, const std::vector<std::string>& args = {}) const override;
  bool has(std::string_view key) const { return texts_.count(std::string(key)) > 0; }
  // Changes whenever the texts change, so widgets can keep what they showed until then.
  uint64_t revision() const override { return revision_; }

  // Reads one PO catalog's entries into `out`; false with `error` naming the line when the file
  // cannot be read or an entry is broken (the entries before it are kept).
  static bool readCatalog(const std::string& path, std::unordered_map<std::string, std::string>& out,
                          std::string& error);

 private:
  void loadLanguage(const std::string& language, bool logMissing);

  std::string folder_;
  std::string language_ = kFallbackLanguage;
  std::unordered_map<std::string, std::string> texts_;
  uint64_t revision_ = 1;
};

}  // namespace vt
