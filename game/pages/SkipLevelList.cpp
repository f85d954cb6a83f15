/*
 * Turns the remote text into a list of thresholds, strict about the outer form and lenient about
 * single entries: a bad outer form gives no list, while a bad entry only marks itself invalid.
 */
#include "game/pages/SkipLevelList.h"

#include <charconv>

#include <nlohmann/json.hpp>

namespace {

// The counts are written as texts holding whole numbers; a bare number is taken too.
bool readCount(const nlohmann::json& entry, const char* key, int& out) {
  auto it = entry.find(key);
  if (it == entry.end()) return false;
  if (it->is_number_integer()) {
    auto v = it->get<int64_t>();
    if (v < 0 || v > 1'000'000'000) return false;
    out = static_cast<int>(v);
    return true;
  }
  if (!it->is_string()) return false;
  const std::string& s = it->get_ref<const std::string&>();
  // from_chars takes no leading space or plus sign and stops at the first character that is not a
  // digit, so the end check refuses "12x" although out already holds 12.
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && error == std::errc() && end == s.data() + s.size() && out >= 0;
}

}  // namespace

std::optional<SkipLevelList> SkipLevelList::parse(std::string_view text, std::string& error) {
  if (text.empty()) return std::nullopt;
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    error = "is not JSON";
    return std::nullopt;
  }
  if (!j.is_object() || !j.contains("Items") || !j["Items"].is_array()) {
    error = "has no \"Items\" list";
    return std::nullopt;
  }
  SkipLevelList list;
  for (const auto& item : j["Items"]) {
    SkipLevel rule;
    rule.valid = item.is_object() && readCount(item, "playTimes", rule.playTimes) && readCount(item, "saveTimes", rule.saveTimes);
    if (rule.valid)
      if (auto l = item.find("level"); l != item.end() && l->is_string()) rule.level = l->get<std::string>();
    // An invalid entry is kept as well: dropping it would shift the later entries onto the wrong
    // levels.
    list.Items.push_back(rule);
  }
  return list;
}
