/*
 * Holds the table of languages with their plural rules, and finds entries in it by stored name or
 * by system locale. Lookups return pointers into one constant table that lives until the program
 * ends, so other code can keep them and compare languages by address. A plural rule turns a count
 * into the index of a msgstr form, and that index must stay below the entry's number of plurals.
 */
#include "engine/services/languages.h"

#include <cstdlib>
#include <string>

namespace vt {

namespace {

// gettext's rules (the Plural-Forms expressions of each language's catalogs).
int noPlural(long) { return 0; }
// The comparison's result is the index: 1 gives form 0, while 0 and 2 give form 1.
int oneOther(long n) { return n != 1; }
int zeroOneOther(long n) { return n > 1; }  // French, Brazilian Portuguese: 0 and 1 are singular
// The last digit decides, except for 11 to 14: 1 and 21 take form 0, 3 and 22 form 1, and 5, 11
// and 12 form 2.
int slavic(long n) {                        // Russian
  return n % 10 == 1 && n % 100 != 11 ? 0 : n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20) ? 1 : 2;
}
// Unlike the Russian rule, only 1 itself is singular: 21 takes form 2, while 22 takes form 1 and
// 12 form 2.
int polish(long n) { return n == 1 ? 0 : n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20) ? 1 : 2; }
// 0, 2 to 19 and 101 take form 1; 20 and 100 take form 2.
int romanian(long n) { return n == 1 ? 0 : (n == 0 || (n % 100 > 0 && n % 100 < 20)) ? 1 : 2; }
// Past 2 the last two digits decide: 3 to 10 and 103 take form 3, 11 to 99 form 4, and 100 to 102
// form 5.
int arabic(long n) {
  return n == 0 ? 0 : n == 1 ? 1 : n == 2 ? 2 : n % 100 >= 3 && n % 100 <= 10 ? 3 : n % 100 >= 11 ? 4 : 5;
}

}  // namespace

const std::vector<Language>& languages() {
  // English must stay first, because englishLanguage() returns the front entry.
  static const std::vector<Language> table = {
      {"English", "English", "en", false, 2, oneOther},
      {"French", "Français", "fr", false, 2, zeroOneOther},
      {"Italian", "Italiano", "it", false, 2, oneOther},
      {"German", "Deutsch", "de", false, 2, oneOther},
      {"Spanish", "Español", "es", false, 2, oneOther},
      {"Japanese", "日本語", "ja", false, 1, noPlural},
      {"Arabic", "العربية", "ar", true, 6, arabic},
      {"Chinese (Simplified)", "简体中文", "zh_CN", false, 1, noPlural},
      {"Indonesian", "Bahasa Indonesia", "id", false, 1, noPlural},
      {"Korean", "한국어", "ko", false, 1, noPlural},
      {"Portuguese (Brazil)", "Português (Brasil)", "pt_BR", false, 2, zeroOneOther},
      {"Thai", "ไทย", "th", false, 1, noPlural},
      {"Vietnamese", "Tiếng Việt", "vi", false, 1, noPlural},
      {"Russian", "Русский", "ru", false, 3, slavic},
      {"Chinese (Taiwan)", "繁體中文", "zh_TW", false, 1, noPlural},
      {"Hind", "हिन्दी", "hi", false, 2, oneOther},
      {"Malay", "Bahasa Melayu", "ms", false, 1, noPlural},
      {"Hungarian", "Magyar", "hu", false, 2, oneOther},
      {"Romanian", "Română", "ro", false, 3, romanian},
      {"Polish", "Polski", "pl", false, 3, polish},
  };
  return table;
}

const Language* findLanguage(std::string_view name) {
  for (const Language& l : languages())
    if (name == l.name) return &l;
  return nullptr;
}

const Language& englishLanguage() { return languages().front(); }

const Language* languageOfLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]
  std::string_view tag = locale.substr(0, locale.find_first_of(".@"));
  // "pt_BR.UTF-8" has become "pt_BR" by now and splits into "pt" and "BR"; "fr" has no territory,
  // which leaves that part empty.
  std::string_view lang = tag.substr(0, tag.find('_'));
  std::string_view territory = tag.size() > lang.size() ? tag.substr(lang.size() + 1) : std::string_view{};
  if (lang == "zh") {
    // Traditional characters are written in Taiwan, Hong Kong and Macau.
    bool traditional = territory == "TW" || territory == "HK" || territory == "MO";
    // The names must match the table letter for letter, or the lookup returns null. A bare "zh"
    // gets Simplified.
    return findLanguage(traditional ? "Chinese (Taiwan)" : "Chinese (Simplified)");
  }
  if (lang == "pt") return findLanguage("Portuguese (Brazil)");
  if (lang.empty()) return nullptr;
  // Matches only folders that are a plain two-letter code, whatever the territory: "fr_CA" finds
  // French. Folders with a territory are handled above.
  for (const Language& l : languages())
    if (lang == std::string_view(l.folder).substr(0, 2) && std::string_view(l.folder).size() == 2) return &l;
  return nullptr;
}

const Language* systemLanguage() {
  // The first of these that is set decides, even when it names a language the game lacks.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    // A variable set to empty text counts as unset. With LC_ALL=C and LANG=fr_FR the answer is
    // null, not French.
    if (v && *v) return languageOfLocale(v);
  }
  return nullptr;
}

}  // namespace vt
