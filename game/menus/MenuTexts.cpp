/*
 * Reads the catalogue into a hash map on the first lookup and answers later lookups from memory.
 * load walks the PO file line by line, with quoted extracting and unescaping each string, and text
 * looks the key up. format is independent of the table and fills placeholders in one pass.
 */
#include "game/menus/MenuTexts.h"

#include <fstream>
#include <unordered_map>

namespace MenuTexts {

namespace {

// The quoted string of a PO line ("msgid \"...\""), with its escapes undone.
bool quoted(const std::string& line, size_t from, std::string& out) {
  size_t a = line.find('"', from), b = line.rfind('"');
  if (a == std::string::npos || b == a) return false;
  out.clear();
  for (size_t i = a + 1; i < b; ++i) {
    if (line[i] == '\\' && i + 1 < b) {
      char c = line[++i];
      out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
    } else {
      out += line[i];
    }
  }
  return true;
}

std::unordered_map<std::string, std::string> load() {
  std::unordered_map<std::string, std::string> table;
  std::ifstream in(std::string(VT_SOURCE_DIR) + "/content/lang/en/menus.po");
  std::string line, id, str, part;
  std::string* last = nullptr;
  auto flush = [&] {
    // An entry with an empty id, such as a PO file's header, is dropped here; a repeated id
    // overwrites the earlier text.
    if (!id.empty()) table[id] = str;
    id.clear();
    str.clear();
  };
  while (std::getline(in, line)) {
    if (line.rfind("msgid", 0) == 0) {
      flush();
      if (quoted(line, 5, id)) last = &id;
    } else if (line.rfind("msgstr", 0) == 0) {
      if (quoted(line, 6, str)) last = &str;
    } else if (!line.empty() && line[0] == '"' && last && quoted(line, 0, part)) {
      *last += part;  // a continued string
    }
  }
  flush();
  return table;
}

}  // namespace

std::string text(std::string_view key) {
  // Built once, so edits to the file show only after a restart. A file that cannot be opened gives
  // an empty table.
  static const std::unordered_map<std::string, std::string> table = load();
  auto it = table.find("menus." + std::string(key));
  return it == table.end() || it->second.empty() ? std::string(key) : it->second;
}

std::string format(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    size_t close = pattern.find('}', i);
    // Accepts one or two characters between the braces, which also keeps stoi within range: "{0}"
    // has distance 2, "{12}" 3, while "{}" and "{123}" are copied as they are.
    if (pattern[i] == '{' && close != std::string_view::npos && close > i + 1 && close - i <= 3) {
      std::string_view digits = pattern.substr(i + 1, close - i - 1);
      bool number = digits.find_first_not_of("0123456789") == std::string_view::npos;
      // Text that is not a number gets args.size(), which fails the bounds test below, so its
      // brace is copied literally.
      size_t n = number ? static_cast<size_t>(std::stoi(std::string(digits))) : args.size();
      if (n < args.size()) {
        out += args[n];
        i = close;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace MenuTexts
