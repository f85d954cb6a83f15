// The window module is only built with -DVT_WINDOW=ON; headless builds compile this file empty.
#ifdef VT_HAS_WINDOW
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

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

// A language written without spaces breaks between its words, never inside one: a button's
// "リトライ" (retry) too narrow for it shrinks rather than read "リトラ / イ".
TEST_F(TextShapingTest, JapaneseWordsStayWhole) {
  const float retry = text->shape("リトライ", 36).width;
  const TextLayout& button = text->layout("リトライ", 36, retry * 0.8f, 90, true);
  EXPECT_EQ(button.lines.size(), 1u);
  EXPECT_LT(button.pixelSize, 36);
  const float full = text->shape("今日のボーナスを受け取る", 28).width;
  for (float share : {0.4f, 0.55f, 0.7f})
    for (const std::string& line : text->wrap("今日のボーナスを受け取る", 28, full * share)) {
      EXPECT_EQ(line.find("ボー") != std::string::npos, line.find("ナス") != std::string::npos) << line;
      EXPECT_EQ(line.find("受け") != std::string::npos, line.find("取る") != std::string::npos) << line;
    }
}

TEST_F(TextShapingTest, BadUtf8DoesNotCrash) {
  ShapedLine s = text->shape(std::string("ok\xff\xc3", 4), 24);
  EXPECT_GE(s.glyphs.size(), 2u);
}

// The byte offsets where each glyph's character starts, left to right as drawn.
std::vector<uint32_t> clusters(const ShapedLine& line) {
  std::vector<uint32_t> out;
  for (const ShapedGlyph& g : line.glyphs) out.push_back(g.cluster);
  return out;
}

TEST_F(TextShapingTest, AnArabicWordIsDrawnFromItsLastLetterOnTheLeft) {
  // "سلام": four letters of two bytes each, drawn right to left.
  ShapedLine s = text->shape("سلام", 32);
  std::vector<uint32_t> c = clusters(s);
  ASSERT_FALSE(c.empty());
  EXPECT_EQ(c.front(), 6u);  // the leftmost glyph is the final meem
  EXPECT_EQ(c.back(), 0u);   // the rightmost is the first letter, seen
  EXPECT_TRUE(std::is_sorted(c.rbegin(), c.rend()));
  for (size_t i = 1; i < s.glyphs.size(); ++i) EXPECT_GE(s.glyphs[i].x, s.glyphs[i - 1].x);
}

TEST_F(TextShapingTest, NumbersInsideArabicReadLeftToRight) {
  // "You have 250 coins": the first word at the right, then the number, then the last word at
  // the left; the digits keep their own order.
  const std::string sentence = "لديك 250 عملة";
  const uint32_t digits = static_cast<uint32_t>(sentence.find("250"));
  for (bool rtlPage : {false, true}) {
    text->setRightToLeftBase(rtlPage);
    std::vector<uint32_t> c = clusters(text->shape(sentence, 32));
    std::vector<uint32_t> number;
    size_t firstDigit = c.size();
    for (size_t i = 0; i < c.size(); ++i)
      if (c[i] >= digits && c[i] < digits + 3) {
        number.push_back(c[i]);
        firstDigit = std::min(firstDigit, i);
      }
    EXPECT_EQ(number, (std::vector<uint32_t>{digits, digits + 1, digits + 2}));
    EXPECT_EQ(c.back(), 0u) << "the sentence starts at the right";
    EXPECT_GT(c.front(), digits + 2) << "and ends at the left";
    EXPECT_GT(firstDigit, 0u);
  }
  text->setRightToLeftBase(false);
}

TEST_F(TextShapingTest, ThaiLinesBreakBetweenWords) {
  // "Drive to the finish before time runs out", written without spaces.
  const std::vector<std::string> words = {"ขับ", "ไป", "ให้", "ถึง", "เส้น", "ชัย", "ก่อน", "หมด", "เวลา"};
  std::string sentence;
  std::set<size_t> boundaries = {0};
  for (const std::string& w : words) boundaries.insert((sentence += w).size());
  float full = text->shape(sentence, 28).width;
  for (float share : {0.3f, 0.5f, 0.7f}) {
    std::vector<std::string> lines = text->wrap(sentence, 28, full * share);
    ASSERT_GT(lines.size(), 1u) << share;
    size_t at = 0;
    std::string joined;
    for (const std::string& line : lines) {
      EXPECT_TRUE(boundaries.count(at)) << "a line starts inside a word: " << line;
      EXPECT_LE(text->shape(line, 28).width, full * share + 0.5f) << line;
      at += line.size();
      joined += line;
    }
    EXPECT_EQ(joined, sentence);
  }
}

TEST_F(TextShapingTest, MarksStackOnTheirLetters) {
  // Vietnamese: "ệ" written as e + dot below + circumflex takes the width of the precomposed one.
  EXPECT_NEAR(text->shape("Vi\u1EC7t", 32).width, text->shape("Vie\u0323\u0302t", 32).width, 0.5f);
  // Thai: the tone mark of "ให้" adds no width of its own.
  EXPECT_NEAR(text->shape("ให้", 32).width, text->shape("ให", 32).width, 0.5f);
  // Devanagari: the conjunct "क्ष" (ka, virama, ssa) is one glyph, not three.
  EXPECT_LT(text->shape("क्ष", 32).glyphs.size(), 3u);
}

TEST_F(TextShapingTest, JapaneseLinesNeverStartWithAFullStop) {
  const std::string sentence = "時間切れになる前にゴールしよう。";
  float full = text->shape(sentence, 28).width;
  for (float w = full * 0.2f; w < full; w += full * 0.05f)
    for (const std::string& line : text->wrap(sentence, 28, w)) EXPECT_FALSE(line.starts_with("。")) << w;
}

TEST_F(TextShapingTest, ALongTextShrinksToFitItsBox) {
  const TextLayout& fits = text->layout("Play", 28, 200, 60, true);
  EXPECT_EQ(fits.pixelSize, 28);
  const std::string longer = "Impossible de conduire cette voiture : ses données sont endommagées.";
  const TextLayout& shrunk = text->layout(longer, 28, 320, 80, true);
  EXPECT_LT(shrunk.pixelSize, 28);
  EXPECT_GE(shrunk.pixelSize, static_cast<int>(28 * TextRenderer::kMinShrink));
  EXPECT_TRUE(shrunk.fits);
  for (const ShapedLine& l : shrunk.lines) EXPECT_LE(l.width, 320.5f);
  EXPECT_LE(shrunk.lines.size() * shrunk.pixelSize * TextRenderer::kLineSpacing, 80.5f);
  // A word too wide for its box shrinks before it is cut in two (a Romanian button's "Resetează").
  const float wordWidth = text->shape("Resetează", 28).width;
  const TextLayout& word = text->layout("Resetează", 28, wordWidth * 0.8f, 80, true);
  EXPECT_EQ(word.lines.size(), 1u);
  EXPECT_LT(word.pixelSize, 28);
  // A single line only shrinks for its width.
  const TextLayout& oneLine = text->layout("Einstellungen", 56, 2000, 20, false);
  EXPECT_EQ(oneLine.pixelSize, 56);
}

TEST(TextFonts, FontsOpenWhenTheirScriptIsFirstDrawn) {
  TextRenderer fresh;
  EXPECT_EQ(fresh.fontCount(), 1u);  // the Latin font alone, for the first frame
  fresh.shape("Settings", 28);
  EXPECT_EQ(fresh.fontCount(), 1u);
  fresh.shape("設定", 28);
  EXPECT_EQ(fresh.fontCount(), 2u);
  fresh.shape("الإعدادات", 28);
  EXPECT_EQ(fresh.fontCount(), 3u);
}

TEST(TextFonts, ChineseJapaneseAndKoreanTakeTheirOwnFaces) {
  // "直" is drawn differently in Japanese and in Chinese: each language has its face.
  TextRenderer fresh;
  uint32_t japanese = fresh.shape("直", 32).glyphs.at(0).glyph;
  fresh.setLanguage("zh_CN");
  uint32_t simplified = fresh.shape("直", 32).glyphs.at(0).glyph;
  EXPECT_NE(japanese, simplified);
  fresh.setLanguage("ja");
  EXPECT_EQ(fresh.shape("直", 32).glyphs.at(0).glyph, japanese);
}

TEST(TextFonts, RightToLeftPagesTurnTheDirectionalIcons) {
  EXPECT_EQ(mirrorDirectionalIcons("\uE5C4"), "\uE5C8");              // back points right
  EXPECT_EQ(mirrorDirectionalIcons("\uE5CC Next"), "\uE5CB Next");    // a chevron in a label
  EXPECT_EQ(mirrorDirectionalIcons("\uE037 \uE88A"), "\uE037 \uE88A");  // play and home stay
  EXPECT_EQ(mirrorDirectionalIcons("رجوع"), "رجوع");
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
