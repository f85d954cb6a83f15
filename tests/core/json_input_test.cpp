// The quick reader of plain JSON against the library's: whatever it accepts must be the very
// document the library reads, and what it is unsure of it leaves to the library.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/json_input.h"
#include "engine/core/plain_json.h"

namespace {

using nlohmann::json;

// The library's reading of `text`, or null when it refuses it.
std::optional<json> libraryReads(const std::string& text) {
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) return std::nullopt;
  return doc;
}

// Accepted only what the library accepts, as the same value of the same types.
void expectNoOtherReading(const std::string& text) {
  const std::optional<json> quick = vt::readPlainJson(text, 64);
  if (!quick) return;
  const std::optional<json> library = libraryReads(text);
  ASSERT_TRUE(library.has_value()) << "accepted what the library refuses: " << text;
  EXPECT_EQ(*quick, *library) << text;
  EXPECT_EQ(quick->dump(), library->dump()) << text;  // the same types too (1 and 1.0 compare equal)
}

TEST(PlainJson, ReadsWhatTheLibraryReadsAndLeavesTheRest) {
  struct Case {
    const char* what;
    std::vector<std::string> texts;
    bool quick;  // read by the quick reader; otherwise left to the library
  };
  const Case cases[] = {
      {"well formed",
       {"{\n  \"a\": [1, 2.5, -3],\n  \"b\": {\"c\": true, \"d\": null}\n}\n", "{\"a\": {}, \"b\": [], \"c\": [[], {}]}",
        "{\"a\": 1, \"a\": 2}", R"(["\"\\\/\b\f\n\r\t", "\u00e9\u20ac", "\ud83d\ude00", "\u0000"])",
        "[\"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"]", " 42 ",
        "[0, -0, 7, -7, 1.5, -2.5e-3, 1E2, 18446744073709551615, 18446744073709551616, -9223372036854775809]"},
       true},
      {"syntax errors", {"[1 2]", "[1, 2,]", "[01]", "[.5]", "[tru]", "{} x", "{\"a\": \"open", ""}, false},
      {"strings the library judges", {"[\"a\tb\"]", R"(["\udc00"])", R"(["\ud83d"])", R"(["\x41"])"}, false},
      {"bytes that are not UTF-8", {"[\"\xC0\xAF\"]", "[\"\xED\xA0\x80\"]", "[\"\xF4\x90\x80\x80\"]", "[\"\xE2\x82\"]"}, false},
      {"left to the library's own rules",
       {"[1e400]", "\xEF\xBB\xBF{}", std::string(70, '[') + std::string(70, ']')}, false},
  };
  for (const Case& c : cases) {
    for (const std::string& text : c.texts) {
      SCOPED_TRACE(std::string(c.what) + ": " + text);
      EXPECT_EQ(vt::readPlainJson(text, 64).has_value(), c.quick);
      expectNoOtherReading(text);
    }
  }
}

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every JSON file the game ships is read quickly, as the library reads it; and damaged copies of
// them (bytes changed, dropped, doubled at random, with a fixed seed) are never read otherwise.
TEST(PlainJson, EveryContentFileAndItsDamagedCopiesReadAsTheLibraryReadsThem) {
  std::mt19937 random(26);
  size_t files = 0;
  const std::string specials = "{}[]:,\"\\ \n0-.eE+tfnu\x80\xC3\xA9";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(VT_SOURCE_DIR) + "/content")) {
    if (entry.path().extension() != ".json") continue;
    const std::string text = fileText(entry.path());
    SCOPED_TRACE(entry.path().string());
    ASSERT_TRUE(vt::readPlainJson(text, 64).has_value());
    expectNoOtherReading(text);
    for (int k = 0; k < 30 && !text.empty(); ++k) {
      std::string damaged = text;
      for (int edits = 1 + static_cast<int>(random() % 3); edits > 0; --edits) {
        const size_t at = random() % damaged.size();
        switch (random() % 3) {
          case 0: damaged[at] = specials[random() % specials.size()]; break;
          case 1: damaged.erase(at, 1); break;
          default: damaged.insert(at, 1, damaged[at]); break;
        }
        if (damaged.empty()) break;
      }
      expectNoOtherReading(damaged);
    }
    ++files;
  }
  EXPECT_GT(files, 50u);
}

// The reader for outside input still refuses what it refused, with the same reasons.
TEST(PlainJson, OutsideInputIsRefusedAsBefore) {
  std::string error;
  EXPECT_FALSE(vt::parseJsonInput("[1 2]", error).has_value());
  EXPECT_EQ(error, "not valid JSON");
  EXPECT_FALSE(vt::parseJsonInput(std::string(100, '[') + std::string(100, ']'), error).has_value());
  EXPECT_EQ(error, "nested deeper than 64 levels");
  const auto bom = vt::parseJsonInput("\xEF\xBB\xBF{\"a\": 1}", error);  // the library's own reading
  ASSERT_TRUE(bom.has_value());
  EXPECT_EQ(*bom, json::parse(R"({"a": 1})"));
}

}  // namespace
