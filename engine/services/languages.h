#pragma once
// The twenty languages of the game: the name the settings page and the preference store use
// (kept as stored, "Hind" included), the name shown in the language list (each language's own
// name for itself, as a speaker writes it), the catalog folder under
// content/lang/, the writing direction, and gettext's plural rule for counted texts.
#include <string_view>
#include <vector>

namespace vt {

struct Language {
  const char* name;    // "Chinese (Simplified)": what the store keeps and pages set
  const char* shown;   // "中文": the list's option
  const char* folder;  // "zh_CN": content/lang/<folder>/*.po, and gettext's language code
  bool rightToLeft;
  int plurals;                // how many plural forms its catalogs carry (their Plural-Forms header)
  int (*pluralIndex)(long n);  // which of them a count takes
};

// In the order of the language list.
const std::vector<Language>& languages();
// By its name, exactly as written; null for any other text.
const Language* findLanguage(std::string_view name);
const Language& englishLanguage();

// The language of a POSIX locale value ("pt_BR.UTF-8", "fr", "zh_TW"), or null when the game
// has none for it ("C", "POSIX", "sv_SE", empty).
const Language* languageOfLocale(std::string_view locale);
// The language the environment asks for: LC_ALL, then LC_MESSAGES, then LANG, as setlocale reads
// them; null when none names one of the twenty.
const Language* systemLanguage();

}  // namespace vt
