#include "engine/services/localization.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"

namespace vt {

namespace {

// The text between the quotes of a PO string line, with its escapes undone.
bool unquote(std::string_view line, std::string& out) {
  size_t a = line.find('"');
  size_t b = line.rfind('"');
  if (a == std::string_view::npos || b <= a) return false;
  for (size_t i = a + 1; i < b; ++i) {
    char c = line[i];
    if (c == '\\' && i + 1 < b) {
      char n = line[++i];
      out += n == 'n' ? '\n' : n == 't' ? '\t' : n;
    } else {
      out += c;
    }
  }
  return true;
}

}  // namespace

bool Localization::readCatalog(const std::string& path, std::unordered_map<std::string, std::string>& out,
                               std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::string id, str, line;
  std::string* into = nullptr;
  int number = 0;
  auto flush = [&] {
    if (!id.empty() && !str.empty()) out[id] = str;
    id.clear();
    str.clear();
    into = nullptr;
  };
  while (std::getline(in, line)) {
    ++number;
    std::string_view v(line);
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    if (v.empty() || v.front() == '#') continue;
    if (v.starts_with("msgid ")) {
      flush();
      into = &id;
    } else if (v.starts_with("msgstr ")) {
      if (!into) {
        error = path + ":" + std::to_string(number) + ": msgstr without msgid";
        return false;
      }
      into = &str;
    } else if (v.front() != '"' || !into) {
      error = path + ":" + std::to_string(number) + ": not a PO line";
      return false;
    }
    if (!unquote(v, *into)) {
      error = path + ":" + std::to_string(number) + ": unterminated text";
      return false;
    }
  }
  flush();
  return true;
}

void Localization::setFolder(std::string folder) {
  folder_ = std::move(folder);
  texts_.clear();
  loadLanguage(kFallbackLanguage, true);
  if (language_ != kFallbackLanguage) loadLanguage(language_, true);
  ++revision_;
}

bool Localization::setLanguage(const std::string& language) {
  std::error_code ec;
  if (language != kFallbackLanguage && !std::filesystem::is_directory(folder_ + "/" + language, ec)) {
    logLine("language " + language + " has no catalogs; the texts stay in " + language_);
    return false;
  }
  language_ = language;
  texts_.clear();
  loadLanguage(kFallbackLanguage, true);
  if (language_ != kFallbackLanguage) loadLanguage(language_, true);
  ++revision_;
  return true;
}

void Localization::loadLanguage(const std::string& language, bool logMissing) {
  std::error_code ec;
  std::vector<std::string> files;
  for (std::filesystem::directory_iterator it(folder_ + "/" + language, ec), end; !ec && it != end;
       it.increment(ec))
    if (it->path().extension() == ".po") files.push_back(it->path().string());
  if (files.empty() && logMissing && !folder_.empty()) logLine("no catalogs for language " + language);
  std::sort(files.begin(), files.end());
  for (const std::string& f : files) {
    std::string error;
    if (!readCatalog(f, texts_, error)) logLine("catalog " + error + ": the rest of that file is left out");
  }
}

std::string Localization::translate(std::string_view key, const std::vector<std::string>& args) const {
  auto it = texts_.find(std::string(key));
  std::string out;
  const std::string& text = it == texts_.end() ? std::string(key) : it->second;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{') {
      size_t close = text.find('}', i);
      if (close != std::string::npos && close > i + 1 && close - i <= 3) {
        bool digits = std::all_of(text.begin() + long(i) + 1, text.begin() + long(close), ::isdigit);
        if (digits) {
          size_t n = std::stoul(text.substr(i + 1, close - i - 1));
          if (n < args.size()) out += args[n];
          i = close;
          continue;
        }
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace vt
