#pragma once
// What a language's catalogs lack against the English ones, which are the reference: every
// English key must be translated, with the same placeholders ({0}, {1}, ...) and, for a counted
// text, one form per plural form of the language. Used by the catalog test and tools/lang_gaps.
#include <string>
#include <vector>

#include "engine/services/languages.h"

namespace vt {

struct CatalogGap {
  enum class Kind { Missing, Placeholders, PluralForms, Broken, NotInEnglish } kind;
  std::string file;     // the language's catalog, as content/lang/<folder>/<area>.po
  std::string key;
  std::string english;  // the English text (every form, for a counted one)
  std::string detail;
};

// Gaps of one language's catalogs in `folder` (content/lang). English itself is checked for
// broken entries only.
std::vector<CatalogGap> catalogGaps(const std::string& folder, const Language& language);

// The placeholders {N} a text uses, as the sorted list of their numbers.
std::vector<int> placeholdersOf(const std::string& text);

}  // namespace vt
