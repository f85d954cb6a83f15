/*
 * Parses text in stages: a depth scan, then the strict plain reader, then the library for whatever
 * that reader declines. Failure comes back as an empty optional with a message.
 */
#include "engine/core/json_input.h"

#include "engine/core/plain_json.h"

namespace vt {

bool jsonNestingWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      // An escaped quote does not end the string.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      // With maxDepth 2, "[[[" fails at its third bracket.
      if (++depth > maxDepth) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return true;
}

std::optional<nlohmann::json> parseJsonInput(std::string_view text, std::string& error, int maxDepth) {
  if (!jsonNestingWithin(text, maxDepth)) {
    error = "nested deeper than " + std::to_string(maxDepth) + " levels";
    return std::nullopt;
  }
  // An empty result means undecided, not invalid, so no error is set yet.
  if (std::optional<nlohmann::json> plain = readPlainJson(text, maxDepth)) return plain;
  // The false turns exceptions off; bad text gives a discarded value.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    error = "not valid JSON";
    return std::nullopt;
  }
  return doc;
}

std::string dumpJson(const nlohmann::json& value, int indent) {
  return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace vt
