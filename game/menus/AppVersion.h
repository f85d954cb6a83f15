#pragma once
// Version numbers as the stores publish them: two to four dot-separated non-negative whole
// numbers (major, minor, build, revision), compared component by component from the left. A
// component that is missing counts as lower than any present one, so 1.0.0 is newer than 1.0.
#include <array>
#include <optional>
#include <string_view>

struct AppVersion {
  std::array<int, 4> parts{-1, -1, -1, -1};

  // Nothing for a text that is not such a version (empty parts, signs, letters, spaces, more
  // than four parts, numbers beyond 32 bits).
  static std::optional<AppVersion> parse(std::string_view text);
  auto operator<=>(const AppVersion&) const = default;
};
