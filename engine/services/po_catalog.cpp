/*
 * Reads gettext PO text line by line into a table from each msgid to its translated forms. One
 * Entry is collected at a time: a msgid line closes the entry before it, and the end of the text
 * closes the last. A damaged entry is counted and skipped up to the next msgid, so the sound
 * entries around it still reach the table even when the result is false.
 */
#include "engine/services/po_catalog.h"

#include <string_view>

#include "engine/core/regular_file.h"

namespace vt {

namespace {

std::string_view trimmed(std::string_view v) {
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r')) v.remove_suffix(1);
  return v;
}

// A quoted PO string with its escapes undone; false when it is not one.
bool unquote(std::string_view v, std::string& out) {
  // Decoded text is appended to `out`, which is how a string continued over several lines is
  // joined. On failure `out` may hold a part of it, so the caller must mark the entry broken.
  if (v.size() < 2 || v.front() != '"' || v.back() != '"') return false;
  for (size_t i = 1; i + 1 < v.size(); ++i) {
    char c = v[i];
    if (c == '"') return false;  // an unescaped quote inside
    if (c != '\\') {
      out += c;
      continue;
    }
    // The backslash would escape the closing quote: in "a\" the backslash is at 2 and the size is
    // 4, so 2 + 2 >= 4 refuses it.
    if (i + 2 >= v.size()) return false;
    char n = v[++i];
    switch (n) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case '"': case '\\': out += n; break;
      default: return false;
    }
  }
  return true;
}

// `into` points at the string that continuation lines extend, inside this same entry. Adding a
// form can move the others, so it must be set again after each one.
struct Entry {
  std::string id, plural;
  std::vector<std::string> forms;
  bool fuzzy = false;
  bool broken = false;
  std::string* into = nullptr;
  bool any() const { return !id.empty() || !forms.empty() || into; }
};

// The header's "Plural-Forms: nplurals=1; ..." line.
bool singleFormHeader(const std::string& header) {
  const size_t at = header.find("nplurals=");
  if (at == std::string::npos) return false;
  const size_t digits = at + 9;
  // The character after the 1 must not be a digit: "nplurals=1;" passes, "nplurals=10" does not.
  return header.compare(digits, 1, "1") == 0 && (digits + 1 >= header.size() || header[digits + 1] < '0' || header[digits + 1] > '9');
}

}  // namespace

bool readPoCatalog(const std::string& path, CatalogTexts& out, CatalogProblems& problems) {
  std::string why;
  const std::optional<std::string> text = readRegularFile(path, kMaxCatalogBytes, why);
  if (!text) {
    // Zero broken entries together with a false result marks a file that could not be read at all.
    problems.brokenEntries = 0;
    problems.first = path + ": cannot be read (" + why + ")";
    return false;
  }
  return parsePoCatalog(*text, path, out, problems);
}

bool parsePoCatalog(std::string_view text, const std::string& path, CatalogTexts& out, CatalogProblems& problems) {
  std::string_view rest = text;
  Entry e;
  bool nextFuzzy = false;
  int number = 0;
  auto fail = [&](const char* what) {
    // Only the first problem is kept as text, and an entry counts once however many faults it has.
    if (problems.first.empty()) problems.first = path + ":" + std::to_string(number) + ": " + what;
    if (!e.broken) ++problems.brokenEntries;
    e.broken = true;
  };
  // A counted text has at least two forms, unless the header says the language has one only
  // (Japanese, Chinese, ...), where gettext writes msgstr[0] alone.
  size_t leastCountedForms = 2;
  auto finish = [&] {
    // The header is the entry with an empty msgid; its form count applies only to entries closed
    // after it.
    if (e.id.empty() && e.plural.empty() && e.forms.size() == 1 && !e.broken)
      leastCountedForms = singleFormHeader(e.forms[0]) ? 1 : 2;
    bool complete = !e.broken && !e.id.empty() && !e.forms.empty() && (e.plural.empty() || e.forms.size() >= leastCountedForms);
    bool translated = complete;
    // One empty form makes the whole entry untranslated: it is left out of the table but is not an
    // error.
    for (const std::string& f : e.forms) translated = translated && !f.empty();
    if (e.any() && !e.broken && !complete && !e.id.empty()) fail("entry without msgstr");
    // A repeated msgid replaces the earlier forms.
    if (translated && !e.fuzzy) out[e.id] = e.forms;
    e = Entry{};
  };
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    ++number;
    std::string_view v = trimmed(line);
    if (v.empty()) continue;
    if (v.front() == '#') {
      // The mark precedes its entry, so it waits here until the next msgid takes it.
      if (v.starts_with("#,") && v.find("fuzzy") != std::string_view::npos) nextFuzzy = true;
      continue;
    }
    // Tested before the broken check, because this line is what ends the skipping.
    if (v.starts_with("msgid ")) {
      finish();
      e.fuzzy = nextFuzzy;
      nextFuzzy = false;
      e.into = &e.id;
      v.remove_prefix(6);
    } else if (e.broken) {
      continue;  // skipping to the next entry
    } else if (v.starts_with("msgid_plural ")) {
      if (e.id.empty() && !e.into) fail("msgid_plural without msgid");
      e.into = &e.plural;
      v.remove_prefix(13);
    } else if (v.starts_with("msgstr[")) {
      size_t close = v.find(']');
      // Indexes must run 0, 1, 2 without gaps: with one form stored, only msgstr[1] is accepted.
      if (e.plural.empty() || close == std::string_view::npos || v.substr(7, close - 7) != std::to_string(e.forms.size())) {
        fail("msgstr[N] out of order or without msgid_plural");
        continue;
      }
      e.forms.emplace_back();
      e.into = &e.forms.back();
      v = trimmed(v.substr(close + 1));
    } else if (v.starts_with("msgstr ")) {
      if (!e.into || !e.plural.empty() || !e.forms.empty()) {
        fail("msgstr without msgid");
        continue;
      }
      e.forms.emplace_back();
      e.into = &e.forms.back();
      v.remove_prefix(7);
    } else if (v.front() != '"' || !e.into) {
      fail("not a PO line");
      continue;
    }
    if (!e.broken && !unquote(trimmed(v), *e.into)) fail("badly quoted text");
  }
  // No msgid follows the last entry, so it is closed here.
  finish();
  return problems.brokenEntries == 0;
}

}  // namespace vt
