// The window module is only built with -DVT_WINDOW=ON; headless builds compile this file empty.
#ifdef VT_HAS_WINDOW
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/text_renderer.h"

namespace vt::test {
namespace {

// Shaping needs no window: fonts and HarfBuzz work on their own.
class TextShapingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { text = new TextRenderer(); }
  static void TearDownTestSuite() {
    delete text;
    text = nullptr;
  }
  static TextRenderer* text;
};
TextRenderer* TextShapingTest::text = nullptr;

TEST_F(TextShapingTest, EveryLanguageOfTheSettingsPageHasAFont) {
  // One letter of each script the game's languages use.
  const char32_t samples[] = {U'A', U'ß', U'Ж', U'ệ', U'ب', U'ก', U'न', U'中', U'の', U'한', U'ğ', U'ł'};
  for (char32_t cp : samples) EXPECT_GE(text->fontFor(cp), 0) << static_cast<uint32_t>(cp);
}

TEST_F(TextShapingTest, ArabicJoinsAndRunsRightToLeft) {
  ShapedLine alone = text->shape("ب", 32);
  ShapedLine word = text->shape("ببب", 32);
  ASSERT_EQ(alone.glyphs.size(), 1u);
  ASSERT_EQ(word.glyphs.size(), 3u);
  // Joined letters take initial, medial and final forms, none of them the isolated one.
  for (const ShapedGlyph& g : word.glyphs) EXPECT_NE(g.glyph, alone.glyphs[0].glyph);
  // In visual order the first glyph drawn (leftmost) is the word's last letter: its final form.
  EXPECT_NE(word.glyphs.front().glyph, word.glyphs.back().glyph);
}

TEST_F(TextShapingTest, DevanagariVowelSignIsReordered) {
  // "कि": the vowel sign i is written after the consonant but drawn before it.
  ShapedLine s = text->shape("कि", 32);
  ASSERT_EQ(s.glyphs.size(), 2u);
  ShapedLine ka = text->shape("क", 32);
  EXPECT_EQ(s.glyphs[1].glyph, ka.glyphs[0].glyph);
}

TEST_F(TextShapingTest, WrapBreaksAtSpacesAndInsideCjk) {
  float w = text->shape("Level Complete", 28).width;
  std::vector<std::string> lines = text->wrap("Level Complete", 28, w * 0.7f);
  EXPECT_EQ(lines, (std::vector<std::string>{"Level", "Complete"}));
  EXPECT_EQ(text->wrap("Level Complete", 28, w + 1).size(), 1u);
  EXPECT_GT(text->wrap("今日のボーナスを受け取る", 28, 100).size(), 2u);
  EXPECT_EQ(text->wrap("a\nb", 28, 1000).size(), 2u);
}

TEST_F(TextShapingTest, BadUtf8DoesNotCrash) {
  ShapedLine s = text->shape(std::string("ok\xff\xc3", 4), 24);
  EXPECT_GE(s.glyphs.size(), 2u);
}

TEST(TextFonts, MissingFontIsLoggedAndLeavesTheFallback) {
  Log log;
  log.setEcho(false);
  Log::pushCurrent(&log);
  {
    TextRenderer none({{"no/such/font.ttf", 0}});
    EXPECT_EQ(none.fontCount(), 0u);
    EXPECT_TRUE(none.shape("Hello", 20).glyphs.empty());
    EXPECT_EQ(none.fontFor(U'A'), -1);
  }
  Log::popCurrent(&log);
  EXPECT_TRUE(log.contains("no/such/font.ttf is missing"));
}

}  // namespace
}  // namespace vt::test
#endif  // VT_HAS_WINDOW
