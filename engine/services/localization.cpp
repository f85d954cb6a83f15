/*
 * Keeps the English texts and those of the current language in memory and answers lookups from
 * them. Changing the folder or the language goes through reload(), which rebuilds both maps and
 * raises the revision, so that holders of older texts can tell they are out of date. A lookup
 * tries the current language, then English, then falls back to the key, and the placeholders are
 * filled last.
 */
#include "engine/services/localization.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/preferences/preference_store.h"

namespace vt {

void Localization::setFolder(std::string folder) {
  folder_ = std::move(folder);
  reload();
}

void Localization::rememberIn(PreferenceStore& prefs) {
  // Only the address is kept and setLanguage writes through it later, so the store must outlive
  // this object or its last language change.
  prefs_ = &prefs;
  std::string stored = prefs.getString(kLanguageKey, "");
  const Language* l = nullptr;
  if (stored.empty()) {
    l = systemLanguage();
    if (!l) l = &englishLanguage();
    // The first run's choice is stored at once, so a later change of the system locale does not
    // switch the game's language.
    prefs.setString(kLanguageKey, l->name);
  } else {
    l = findLanguage(stored);
    if (!l) {
      // Kept as it is: a later version may know the language; until the player picks one.
      logLine("language \"" + stored + "\" is not one the game has; showing English");
      l = &englishLanguage();
    }
  }
  if (l != language_) {
    language_ = l;
    reload();
  }
}

bool Localization::setLanguage(std::string_view name) {
  const Language* l = findLanguage(name);
  if (!l) {
    logLine("language \"" + std::string(name) + "\" is not one the game has; the texts stay in " + language_->name);
    return false;
  }
  // Written even when the language stays the same: after an unknown stored name English is already
  // showing, and picking English must still replace that name.
  if (prefs_) prefs_->setString(kLanguageKey, l->name);
  if (l == language_) return true;
  language_ = l;
  reload();
  return true;
}

void Localization::reload() {
  english_.clear();
  texts_.clear();
  if (!folder_.empty()) {
    loadFolder(englishLanguage(), english_);
    // For English itself texts_ stays empty and lookups fall through to english_, so nothing is
    // loaded twice.
    if (language_ != &englishLanguage()) loadFolder(*language_, texts_);
  }
  ++revision_;
}

void Localization::loadFolder(const Language& language, CatalogTexts& into) const {
  // The folder comes from the language table, never from what the store or the locale said.
  const std::string dir = folder_ + "/" + language.folder;
  std::error_code ec;
  std::vector<std::string> files;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".po") files.push_back(it->path().string());
  if (files.empty()) {
    logLine(std::string("no catalogs for ") + language.name + " in " + dir + "; showing English");
    return;
  }
  // Directory order is not fixed; sorting makes the catalogs go into the shared map in the same
  // order each time.
  std::sort(files.begin(), files.end());
  for (const std::string& f : files) {
    CatalogProblems problems;
    if (!readPoCatalog(f, into, problems))
      logLine("catalog " + problems.first +
              (problems.brokenEntries > 1 ? " (and " + std::to_string(problems.brokenEntries - 1) + " more)" : "") +
              "; those texts show in English");
  }
  // A translation that lost a form or has the wrong number of them shows English instead of a
  // wrong word.
  if (&language != &englishLanguage())
    for (auto it = into.begin(); it != into.end();) {
      bool counted = it->second.size() > 1;
      // A Russian text with 2 forms is removed, one with 3 stays, and one with a single form is
      // left alone. erase() returns the next entry, so the iterator moves on only in the other
      // branch.
      if (counted && static_cast<int>(it->second.size()) != language.plurals) it = into.erase(it);
      else ++it;
    }
}

std::string Localization::pick(std::string_view key, long count, bool counted) const {
  const std::string k(key);
  if (auto it = texts_.find(k); it != texts_.end()) {
    const auto& forms = it->second;
    // A count of 5 takes form 2 in Russian, but form 1 if the English text has to stand in,
    // because each map is read with its own language's rule. The clamp below keeps the index
    // within the forms that are there.
    size_t i = counted && forms.size() > 1 ? static_cast<size_t>(language_->pluralIndex(count)) : 0;
    return forms[std::min(i, forms.size() - 1)];
  }
  if (auto it = english_.find(k); it != english_.end()) {
    const auto& forms = it->second;
    size_t i = counted && forms.size() > 1 ? static_cast<size_t>(englishLanguage().pluralIndex(count)) : 0;
    return forms[std::min(i, forms.size() - 1)];
  }
  return k;
}

std::string Localization::translate(std::string_view key, const std::vector<std::string>& args) const {
  // The count of 1 has no effect here, as an uncounted lookup takes the first form.
  return fillPlaceholders(pick(key, 1, false), args);
}

std::string Localization::translateCount(std::string_view key, long count, const std::vector<std::string>& args) const {
  return fillPlaceholders(pick(key, count, true), args);
}

std::string fillPlaceholders(std::string_view text, const std::vector<std::string>& args) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{') {
      size_t close = text.find('}', i);
      if (close != std::string_view::npos && close > i + 1 && close - i <= 3 &&
          std::all_of(text.begin() + long(i) + 1, text.begin() + long(close), [](char c) { return c >= '0' && c <= '9'; })) {
        size_t n = std::stoul(std::string(text.substr(i + 1, close - i - 1)));
        // A number without an argument is left out: "{0} of {1}" with only "3" gives "3 of ".
        // Inserted text is not scanned again, so braces inside an argument stay as they are.
        if (n < args.size()) out += args[n];
        // Moves to the closing brace; the loop's own step then passes it.
        i = close;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace vt
