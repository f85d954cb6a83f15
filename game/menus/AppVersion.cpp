/*
 * Reads a dotted version part by part, giving up at the first bad one; unused slots keep -1.
 */
#include "game/menus/AppVersion.h"

#include <charconv>

std::optional<AppVersion> AppVersion::parse(std::string_view text) {
  AppVersion v;
  size_t count = 0;
  size_t at = 0;
  while (true) {
    size_t dot = text.find('.', at);
    std::string_view part = text.substr(at, dot == std::string_view::npos ? std::string_view::npos : dot - at);
    // Stops "1..2", a trailing dot, and a fifth part before it could be written past the array.
    if (part.empty() || count == v.parts.size()) return std::nullopt;
    for (char c : part)
      if (c < '0' || c > '9') return std::nullopt;
    int n = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), n);
    // Digits alone can still overflow an int.
    if (ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
    v.parts[count++] = n;
    if (dot == std::string_view::npos) break;
    at = dot + 1;
  }
  if (count < 2) return std::nullopt;
  return v;
}
