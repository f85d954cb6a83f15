// Reading JSON compacted: the text without its layout must read as the same document, or fail
// as the text does, whatever the text is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/json_input.h"

namespace {

using nlohmann::json;

// The same document read either way, or both refused.
void expectSameReading(const std::string& text) {
  const json plain = json::parse(text, nullptr, false);
  const json compacted = json::parse(vt::withoutLayout(text), nullptr, false);
  ASSERT_EQ(plain.is_discarded(), compacted.is_discarded()) << "compacted: " << vt::withoutLayout(text);
  if (!plain.is_discarded()) {
    EXPECT_EQ(plain, compacted);
  }
}

TEST(JsonLayout, CompactedTextReadsAsTheTextDoes) {
  struct Case {
    const char* what;
    std::string text;
    std::string compacted;
  };
  const Case cases[] = {
      {"laid out", "{\n  \"a\": [1, 2.5, -3],\n  \"b\": {\"c\": true}\n}\n", "{\"a\":[1,2.5,-3],\"b\":{\"c\":true}}"},
      {"layout inside a string stays", "[\"a  b\\n\", \" \"]", "[\"a  b\\n\",\" \"]"},
      {"an escaped quote does not end the string", "[\"a\\\" ,  b\", 1]", "[\"a\\\" ,  b\",1]"},
      {"a backslash ends before the quote", "[\"a\\\\\"  ,  1]", "[\"a\\\\\",1]"},
      {"two numbers stay two (and an error)", "[1 2]", "[1 2]"},
      {"a number and a literal stay apart", "[1\n\ttrue]", "[1 true]"},
      {"a literal broken by layout stays broken", "[tr ue]", "[tr ue]"},
      {"a minus apart from its digits", "[- 1]", "[- 1]"},
      {"two strings without a comma", "[\"a\"  \"b\"]", "[\"a\"\"b\"]"},
      {"layout before a byte-order mark", "  \xEF\xBB\xBF{}", " \xEF\xBB\xBF{}"},
      {"a byte-order mark at the start", "\xEF\xBB\xBF {\"a\": 1}", "\xEF\xBB\xBF{\"a\":1}"},
      {"a string left open", "{\"a\": \"open   ", "{\"a\":\"open   "},
      {"a backslash at the very end", "[\"a\\", "[\"a\\"},
      {"only layout", " \n\t\r ", ""},
      {"empty", "", ""},
      {"a number at the end", "  42  ", " 42"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(vt::withoutLayout(c.text), c.compacted);
    expectSameReading(c.text);
  }
}

// Every JSON file the game ships, read both ways: the same document, in half the bytes or so.
TEST(JsonLayout, EveryContentFileReadsTheSameCompacted) {
  size_t files = 0, bytes = 0, compactedBytes = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(VT_SOURCE_DIR) + "/content")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    SCOPED_TRACE(entry.path().string());
    expectSameReading(text.str());
    ASSERT_FALSE(json::parse(text.str(), nullptr, false).is_discarded());
    ++files;
    bytes += text.str().size();
    compactedBytes += vt::withoutLayout(text.str()).size();
  }
  EXPECT_GT(files, 50u);
  EXPECT_LT(compactedBytes, bytes * 3 / 4);
}

// The reader for outside input compacts before parsing: what it refuses is unchanged.
TEST(JsonLayout, OutsideInputIsRefusedAsBefore) {
  std::string error;
  EXPECT_FALSE(vt::parseJsonInput("[1 2]", error).has_value());
  EXPECT_EQ(error, "not valid JSON");
  EXPECT_FALSE(vt::parseJsonInput(std::string(100, '[') + std::string(100, ']'), error).has_value());
  EXPECT_EQ(error, "nested deeper than 64 levels");
  const auto doc = vt::parseJsonInput("{\n \"name\" : \"a b\",\n \"n\" : [ 1 , 2 ]\n}", error);
  ASSERT_TRUE(doc.has_value());
  EXPECT_EQ(*doc, json::parse(R"({"name": "a b", "n": [1, 2]})"));
}

}  // namespace
