/*
 * Compares a language's PO catalogs with the English ones and lists each difference as a
 * CatalogGap. The English folder decides which areas are checked; for each, both catalogs are
 * read, the English keys are looked up in the translation, and keys that only the translation has
 * are added last. File names and keys are sorted, so the report comes out in the same order on
 * each run.
 */
#include "engine/services/catalog_check.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/services/po_catalog.h"

namespace vt {

namespace {

// Errors go to the error code instead of being thrown, so a folder that cannot be opened gives an
// empty list.
std::vector<std::string> areasOf(const std::string& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".po") out.push_back(it->path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

std::string joined(const std::vector<std::string>& forms) {
  std::string out;
  for (const std::string& f : forms) out += (out.empty() ? "" : " | ") + f;
  return out;
}

std::string listed(const std::vector<int>& v) {
  std::string out;
  for (int n : v) out += "{" + std::to_string(n) + "}";
  return out.empty() ? "none" : out;
}

}  // namespace

std::vector<int> placeholdersOf(const std::string& text) {
  std::set<int> found;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') continue;
    size_t close = text.find('}', i);
    // Accepts one or two digits: in "{12}" the distance is 3, while "{123}" gives 4 and "{}" gives
    // 1, and both are passed over. The limit also keeps std::stoi in range.
    if (close == std::string::npos || close == i + 1 || close - i > 3) continue;
    std::string digits = text.substr(i + 1, close - i - 1);
    if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      found.insert(std::stoi(digits));
  }
  // The set has removed repeats and sorted the numbers, so "{1} of {0}, {1}" gives 0, 1 and two
  // texts can be compared whatever their word order.
  return {found.begin(), found.end()};
}

std::vector<CatalogGap> catalogGaps(const std::string& folder, const Language& language) {
  std::vector<CatalogGap> gaps;
  const std::string englishDir = folder + "/" + englishLanguage().folder;
  // Compared by address, so the caller must pass the entry from languages(), not a copy of it.
  const bool english = &language == &englishLanguage();
  for (const std::string& area : areasOf(englishDir)) {
    CatalogTexts reference, texts;
    CatalogProblems problems;
    const std::string file = folder + "/" + language.folder + "/" + area;
    if (!readPoCatalog(englishDir + "/" + area, reference, problems))
      gaps.push_back({CatalogGap::Kind::Broken, englishDir + "/" + area, "", "", problems.first});
    if (english) continue;
    problems = {};
    // A catalog that does not exist is not reported as broken. Its texts stay empty, so each
    // English key becomes a Missing gap with "no such file".
    bool exists = std::filesystem::exists(file);
    if (exists && !readPoCatalog(file, texts, problems)) gaps.push_back({CatalogGap::Kind::Broken, file, "", "", problems.first});
    std::vector<std::string> keys;
    for (const auto& [key, forms] : reference) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    for (const std::string& key : keys) {
      const std::vector<std::string>& en = reference.at(key);
      auto it = texts.find(key);
      if (it == texts.end()) {
        gaps.push_back({CatalogGap::Kind::Missing, file, key, joined(en), exists ? "" : "no such file"});
        continue;
      }
      // A counted text takes the language's number of forms (one, where it has a single form).
      const bool counted = en.size() > 1;
      // With two English forms, Russian needs 3 and Japanese 1; a text with one English form needs
      // exactly 1. A wrong number does not end the checks, and the placeholders are still
      // compared.
      if (it->second.size() != (counted ? static_cast<size_t>(language.plurals) : 1u))
        gaps.push_back({CatalogGap::Kind::PluralForms, file, key, joined(en),
                        std::to_string(it->second.size()) + " forms, the language has " + std::to_string(language.plurals)});
      // The first English form sets the expected placeholders for all the translated forms; it
      // needs at least one form to be there.
      std::vector<int> want = placeholdersOf(en.front());
      for (const std::string& form : it->second)
        if (std::vector<int> got = placeholdersOf(form); got != want) {
          gaps.push_back({CatalogGap::Kind::Placeholders, file, key, joined(en),
                          "uses " + listed(got) + ", English " + listed(want) + ": \"" + form + "\""});
          // One placeholder gap per key is enough, so the first form that differs ends the search.
          break;
        }
    }
    std::vector<std::string> extra;
    for (const auto& [key, forms] : texts)
      if (!reference.count(key)) extra.push_back(key);
    std::sort(extra.begin(), extra.end());
    for (const std::string& key : extra) gaps.push_back({CatalogGap::Kind::NotInEnglish, file, key, "", ""});
  }
  return gaps;
}

}  // namespace vt
