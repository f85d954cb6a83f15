#pragma once
// Reading JSON that comes from outside the program (downloads, stored files, content the player
// may have edited) without letting it crash it: nesting is bounded before the parser sees the
// text (the library's writer and some readers recurse once per level), and parsing never throws.
// Files are read with readRegularFile (regular_file.h).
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

// JSON text of `value`, with any broken UTF-8 replaced instead of throwing.
std::string dumpJson(const nlohmann::json& value, int indent = -1);

}  // namespace vt
