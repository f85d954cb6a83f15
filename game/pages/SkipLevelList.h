#pragma once
// The skip-offer thresholds of remote key "levelSkipObj": {"Items": [{"level": "1",
// "playTimes": "3", "saveTimes": "1"}, ...]}, entry k - 1 for level k. Outside input: text
// that is not JSON of this form gives no list and a reason, and the failed page offers no skip.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SkipLevel {
  std::string level;  // the level the entry was written for; not read
  int playTimes = 0;  // failures of the level before the skip is offered
  int saveTimes = 0;  // times its first save point was reached before the skip is offered
  bool valid = true;  // false when either count is not a whole number: no skip on that level
};

struct SkipLevelList {
  std::vector<SkipLevel> Items;

  // The empty text (the default) gives an empty result with no reason: there are no rules.
  static std::optional<SkipLevelList> parse(std::string_view text, std::string& error);
};
