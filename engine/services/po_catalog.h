#pragma once
// Reading gettext PO catalogs: msgid / msgstr entries, msgid_plural with msgstr[N], strings
// continued over several lines, the usual escapes, and "#, fuzzy" entries left out as msgfmt
// leaves them out. The header entry (msgid "") is skipped.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vt {

// A key's text: one form, or one per plural form of the catalog's language.
using CatalogTexts = std::unordered_map<std::string, std::vector<std::string>>;

struct CatalogProblems {
  int brokenEntries = 0;
  std::string first;  // "file:line: what", for the log
};

// Far more than any catalog of ours (a few kB), and a bound on what a damaged one costs.
inline constexpr size_t kMaxCatalogBytes = 1 << 20;

// Adds the catalog's entries to `out`. A broken entry is left out (its key shows the fallback
// text) and reading goes on at the next msgid; false when the file cannot be read or had any
// broken entry, with what went wrong in `problems`.
bool readPoCatalog(const std::string& path, CatalogTexts& out, CatalogProblems& problems);
// The same for a catalog's text already in memory; `path` names it in `problems`.
bool parsePoCatalog(std::string_view text, const std::string& path, CatalogTexts& out, CatalogProblems& problems);

}  // namespace vt
