#pragma once
// Reading JSON and files that come from outside the program (downloads, stored files, content
// the player may have edited) without letting them crash it: nesting is bounded before the
// parser sees the text (the library's writer and some readers recurse once per level), parsing
// never throws, and file reads report errors instead of throwing.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vt {

// Deeper than any file of ours, far shallower than what exhausts a thread's stack.
inline constexpr int kMaxJsonDepth = 64;

// True when no array or object in `text` nests deeper than `maxDepth` (text in strings aside).
bool jsonNestingWithin(std::string_view text, int maxDepth = kMaxJsonDepth);

// The document in `text`, or nothing with `error` saying why (malformed, or nested too deeply).
std::optional<nlohmann::json> parseJsonInput(std::string_view text, std::string& error,
                                             int maxDepth = kMaxJsonDepth);

// The whole of a regular file of at most `maxBytes`, or nothing with `error` saying why
// (missing, a folder, unreadable, too large). Never throws.
std::optional<std::string> readTextFile(const std::string& path, size_t maxBytes, std::string& error);

// JSON text of `value`, with any broken UTF-8 replaced instead of throwing.
std::string dumpJson(const nlohmann::json& value, int indent = -1);

}  // namespace vt
