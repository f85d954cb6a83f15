#pragma once
// A quicker reader for JSON that is plainly well formed, as the game's own files are: one pass
// over the text, building the same values the library's reader builds (nlohmann's, whose lexer
// handles every character on its own and keeps a copy of each token). It gives up, rather than
// guess, at anything it is not sure of: a syntax error, a byte that is not UTF-8 as RFC 3629
// allows it, an escape for half a character, a number out of a double's range, a byte-order
// mark, nesting deeper than `maxDepth`. Whoever calls it then reads the text with the library,
// which accepts or refuses it, with its own reasons, as it always did. So what this accepts, the
// library accepts as the same document (tests/core/json_input_test.cpp compares them).
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vt {

std::optional<nlohmann::json> readPlainJson(std::string_view text, int maxDepth);

}  // namespace vt
