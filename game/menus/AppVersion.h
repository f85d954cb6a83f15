#pragma once
// Version numbers as the stores publish them: two to four dot-separated non-negative whole
// numbers (major, minor, build, revision), compared component by component from the left. A
// component that is missing counts as lower than any present one, so 1.0.0 is newer than 1.0.
#include <array>
#include <compare>
#include <cstddef>
#include <optional>
#include <string_view>

struct AppVersion {
  std::array<int, 4> parts{-1, -1, -1, -1};

  // Nothing for a text that is not such a version (empty parts, signs, letters, spaces, more
  // than four parts, numbers beyond 32 bits).
  static std::optional<AppVersion> parse(std::string_view text);
  // Spelled out rather than defaulted: the browser build's standard library has no <=> for
  // std::array yet.
  friend std::strong_ordering operator<=>(const AppVersion& a, const AppVersion& b) {
    for (size_t i = 0; i < a.parts.size(); ++i)
      if (a.parts[i] != b.parts[i]) return a.parts[i] <=> b.parts[i];
    return std::strong_ordering::equal;
  }
  friend bool operator==(const AppVersion& a, const AppVersion& b) { return a.parts == b.parts; }
};
