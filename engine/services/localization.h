#pragma once
// Texts the player reads, by key, in the player's language. Catalogs are gettext PO files, one
// folder per language with one catalog per area of the game (content/lang/fr/pages.po, ...), the
// key as msgid and the text as msgstr, placeholders {0}, {1}; counted texts carry msgid_plural
// and one msgstr[N] per plural form of the language. English is the fallback of every key: a key
// a language lacks, an entry that is broken, a catalog that is missing show the English text.
//
// The language is one of the twenty of languages.h, by name. With a preference store attached
// it is kept under "Language": the first run takes the system locale's language when the game
// has it (else English), and a stored name that is not one of the twenty reads as English.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/text_catalog.h"
#include "engine/services/languages.h"
#include "engine/services/po_catalog.h"

namespace vt {

class PreferenceStore;

class Localization : public TextCatalog {
 public:
  static constexpr const char* kLanguageKey = "Language";

  // The folder holding one sub-folder per language.
  void setFolder(std::string folder);
  // Takes the stored language (or the system's, on a first run) and keeps every later choice.
  void rememberIn(PreferenceStore& prefs);

  // Sets the language by its name; false (and a log line) for a name that is not one of the
  // twenty, which leaves the language as it was.
  bool setLanguage(std::string_view name);
  const Language& language() const { return *language_; }

  // The text of `key` with {0}, {1}, ... filled in; the key itself when no catalog has it.
  std::string translate(std::string_view key, const std::vector<std::string>& args = {}) const override;
  // The form of a counted text that `count` takes in the current language.
  std::string translateCount(std::string_view key, long count, const std::vector<std::string>& args = {}) const override;
  bool rightToLeft() const override { return language_->rightToLeft; }
  std::string_view languageTag() const override { return language_->folder; }
  bool has(std::string_view key) const { return english_.count(std::string(key)) || texts_.count(std::string(key)); }
  uint64_t revision() const override { return revision_; }

 private:
  void reload();
  // Reads every catalog of one language's folder; one log line per catalog that has problems.
  void loadFolder(const Language& language, CatalogTexts& into) const;
  std::string pick(std::string_view key, long count, bool counted) const;

  std::string folder_;
  const Language* language_ = &englishLanguage();
  PreferenceStore* prefs_ = nullptr;
  CatalogTexts english_;
  CatalogTexts texts_;  // the current language's, empty for English
  uint64_t revision_ = 1;
};

// Fills {0}, {1}, ... of a text; other braces stay as they are.
std::string fillPlaceholders(std::string_view text, const std::vector<std::string>& args);

}  // namespace vt
