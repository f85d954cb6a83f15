#include "engine/core/json_input.h"

#include <array>
#include <cstddef>
#include <cstring>


namespace vt {

bool jsonNestingWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return true;
}

namespace {

// What each byte is to withoutLayout: part of a token, layout, or the quote that opens a string.
enum : unsigned char { kToken, kLayout, kQuote };
constexpr std::array<unsigned char, 256> kByteKinds = [] {
  std::array<unsigned char, 256> kinds{};
  kinds[' '] = kinds['\n'] = kinds['\r'] = kinds['\t'] = kLayout;
  kinds['"'] = kQuote;
  return kinds;
}();
unsigned char kindOf(char c) { return kByteKinds[static_cast<unsigned char>(c)]; }

// Characters that end a token on their own; any other one (a digit, a letter, a stray byte)
// may be part of a number, a literal or an error, and is never joined to the next token.
bool endsTokens(char c) {
  return c == '{' || c == '}' || c == '[' || c == ']' || c == ':' || c == ',' || c == '"';
}

// Past the quote that closes the string whose first character is at `at`, or `end`.
const char* pastString(const char* at, const char* end) {
  for (;;) {
    const void* quote = std::memchr(at, '"', static_cast<size_t>(end - at));
    if (!quote) return end;
    const char* q = static_cast<const char*>(quote);
    // A quote after an odd number of backslashes is escaped.
    size_t slashes = 0;
    while (q - slashes > at && q[-1 - static_cast<ptrdiff_t>(slashes)] == '\\') ++slashes;
    at = q + 1;
    if (slashes % 2 == 0) return at;
  }
}

}  // namespace

std::string withoutLayout(std::string_view text) {
  std::string out;
  out.resize(text.size());
  char* to = out.data();
  const char* at = text.data();
  const char* const end = at + text.size();
  while (at < end) {
    // A run of tokens, copied as it stands; a string with everything in it, escapes and all.
    const char* from = at;
    for (unsigned char kind; at < end && (kind = kindOf(*at)) != kLayout;)
      at = kind == kQuote ? pastString(at + 1, end) : at + 1;
    std::memcpy(to, from, static_cast<size_t>(at - from));
    to += at - from;
    while (at < end && kindOf(*at) == kLayout) ++at;
    // The start of the text counts as a token, so layout before a byte-order mark stays.
    const bool tokenBefore = to == out.data() || !endsTokens(to[-1]);
    if (at < end && tokenBefore && !endsTokens(*at)) *to++ = ' ';
  }
  out.resize(static_cast<size_t>(to - out.data()));
  return out;
}

std::optional<nlohmann::json> parseJsonInput(std::string_view text, std::string& error, int maxDepth) {
  if (!jsonNestingWithin(text, maxDepth)) {
    error = "nested deeper than " + std::to_string(maxDepth) + " levels";
    return std::nullopt;
  }
  nlohmann::json doc = nlohmann::json::parse(withoutLayout(text), nullptr, false);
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
