/*
 * Turns outside text and files into values, or into nullopt with a reason in the error string.
 * parseJsonInput measures nesting before it parses, and readTextFile checks type and size before
 * it allocates and reads.
 */
#include "engine/core/json_input.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace vt {

// Counts brackets without matching their kinds, leaving validity to the parser: "[[1]]" reaches
// depth 2, so it passes a limit of 2 and fails a limit of 1.
bool jsonNestingWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string.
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

std::optional<nlohmann::json> parseJsonInput(std::string_view text, std::string& error, int maxDepth) {
  if (!jsonNestingWithin(text, maxDepth)) {
    error = "nested deeper than " + std::to_string(maxDepth) + " levels";
    return std::nullopt;
  }
  // With exceptions off, a syntax error comes back as a discarded value.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    error = "not valid JSON";
    return std::nullopt;
  }
  return doc;
}

std::optional<std::string> readTextFile(const std::string& path, size_t maxBytes, std::string& error) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) {
    error = "missing" + (ec && ec != std::errc::no_such_file_or_directory ? " (" + ec.message() + ")" : "");
    return std::nullopt;
  }
  if (!std::filesystem::is_regular_file(status)) {
    error = "not a file";
    return std::nullopt;
  }
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  if (size > maxBytes) {
    error = "larger than " + std::to_string(maxBytes) + " bytes";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = std::string("cannot be read (") + std::strerror(errno) + ")";
    return std::nullopt;
  }
  std::string text(static_cast<size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // If the file shrank after its size was taken, this cuts off the unread zero bytes; growth past
  // that size is not read.
  text.resize(static_cast<size_t>(in.gcount()));
  if (in.bad()) {
    error = "cannot be read";
    return std::nullopt;
  }
  return text;
}

std::string dumpJson(const nlohmann::json& value, int indent) {
  return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace vt
