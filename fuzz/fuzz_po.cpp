// A translation catalog (PO) as the languages read it, then every text it gave as the game shows
// it: the plural form each language's rule picks for a few counts, its placeholders filled. A
// catalog that reads clean gives only complete entries (a text for every form).
#include <algorithm>
#include <cstdlib>

#include "engine/services/languages.h"
#include "engine/services/localization.h"
#include "engine/services/po_catalog.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vt::fuzz::QuietLog quiet;
  vt::CatalogTexts texts;
  vt::CatalogProblems problems;
  const bool clean = vt::parsePoCatalog(vt::fuzz::text(data, size), "fuzz.po", texts, problems);
  if (clean != (problems.brokenEntries == 0) || (!clean && problems.first.empty())) std::abort();
  static const std::vector<std::string> args = {"7", "{1}", "{0}"};
  for (const auto& [key, forms] : texts) {
    if (key.empty() || forms.empty()) std::abort();
    (void)vt::fillPlaceholders(forms.front(), args);
    if (forms.size() == 1) continue;
    // A counted text: the form each language's rule picks, as the game looks it up.
    for (const vt::Language& language : vt::languages())
      for (long count : {0L, 1L, 2L, 5L, 11L, 21L, 101L, -3L}) {
        const size_t form = static_cast<size_t>(language.pluralIndex(count));
        (void)vt::fillPlaceholders(forms[std::min(form, forms.size() - 1)], args);
      }
  }
  return 0;
}
