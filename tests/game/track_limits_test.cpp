// Track files ask for what can be built: every number is checked before building, and a file
// that asks for too much is refused with a message naming the field.
#include <gtest/gtest.h>

#include "game/content/track/TrackFormat.h"

namespace {

// Builds a small track file around the given pieces, which are array elements joined by commas.
// The extra text lands between the time and the pieces, so it must bring its own leading comma, as
// in , "seed": 7.
std::string track(const std::string& pieces, const std::string& extra = "") {
  return R"({"name": "level1_", "level": 1, "time": 90)" + extra + R"(, "pieces": [)" + pieces + "]}";
}

// Each text breaks one rule and is paired with a part of the message it must produce. Piece
// numbers in messages count from 0, so the second road is piece 1.
TEST(TrackLimits, FilesThatAskForTooMuchAreRefusedNamingTheField) {
  struct Case { std::string text; const char* error; };
  const Case cases[] = {
      {track(R"(["coin", 1e9])"), "piece 0 (\"coin\"): field \"count\" is 1e+09, outside 1 to 50"},
      {track(R"(["coin", 2.5])"), "field \"count\" is not a whole number"},
      {track(R"(["turn", 30, 1e8])"), "piece 0 (\"turn\"): field \"degrees\""},
      {track(R"(["road", 40], ["road", 5e8])"), "piece 1 (\"road\"): field \"length\""},
      {track(R"(["road", -4])"), "field \"length\" is -4"},
      {track(R"(["ramp", 20, 3, 0.01])"), "field \"width\""},
      {track(R"(["gap", 8, 1e30])"), "field \"drop\""},
      {track(R"(["road", 400])" + [] {
         // Together they make 61 x 400 = 24,400 m, so the total needs a limit of its own beside
         // the one per piece.
         std::string more;  // 61 roads of 400 m, each allowed alone
         for (int i = 0; i < 60; ++i) more += R"(, ["road", 400])";
         return more;
       }()),
       "more than 20000 m of road"},
      {R"({"name": "x", "time": 1e30, "pieces": []})", "field \"time\" is 1e+30"},
      {R"({"name": "x", "time": -5, "pieces": []})", "field \"time\" is -5"},
      {R"({"name": "x", "level": 5000000000, "pieces": []})", "field \"level\""},
      {track("", R"(, "seed": -1)"), "field \"seed\""},
      {track("", R"(, "seed": 3000000000)"), "field \"seed\""},
      {track("", R"(, "seed": 1.5)"), "field \"seed\""},
      {track("", R"(, "seed": "7")"), "field \"seed\""},
      {R"({"name": "x", "par": -3, "pieces": []})", "field \"par\" is -3"},
      {R"({"name": "x", "par": 0, "pieces": []})", "field \"par\" is 0"},
      {R"({"name": "x", "par": "fast", "pieces": []})", "field \"par\" is not a number"},
      {R"({"name": "x", "pieces": )" + std::string(70000, '[') + "}", "nested deeper than"},
  };
  for (const Case& c : cases) {
    // A fresh string for each case keeps an earlier message from satisfying the search.
    std::string error;
    // Only the first 80 characters are printed, because the nesting case is 70,000 brackets long.
    EXPECT_FALSE(game::track::parseTrack(c.text, error)) << c.text.substr(0, 80);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  std::string many;
  // One piece past the limit of 2,000; the first gets no comma so that the text stays valid JSON.
  for (int i = 0; i < 2001; ++i) many += std::string(i ? "," : "") + R"(["save"])";
  std::string error;
  EXPECT_FALSE(game::track::parseTrack(track(many), error));
  EXPECT_NE(error.find("more than 2000"), std::string::npos) << error;
}

TEST(TrackLimits, TheLargestSaneValuesAreTaken) {
  std::string error;
  // Large values just have to pass: 50 coins is the top of the 1 to 50 range, and a turn or a drop
  // may be negative.
  auto def = game::track::parseTrack(
      track(R"(["road", 500, 40], ["ramp", 500, 100], ["turn", 500, -360], ["gap", 100, -50], ["coin", 50])"), error);
  ASSERT_TRUE(def) << error;
  EXPECT_EQ(def->pieces.size(), 5u);
}

TEST(TrackLimits, TheScenerySeedIsKeptWrittenAndDefaultsToTheLevel) {
  std::string error;
  // 2147483647 is 2^31 - 1 and is accepted, while 3000000000 is refused above.
  auto seeded = game::track::parseTrack(track(R"(["road", 40])", R"(, "seed": 2147483647)"), error);
  ASSERT_TRUE(seeded) << error;
  EXPECT_EQ(seeded->scenerySeed(), 2147483647u);
  // Writing and parsing again must give the same seed, or saving a track would change its scenery.
  auto again = game::track::parseTrack(game::track::writeTrack(*seeded), error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(again->seed, seeded->seed);
  auto plain = game::track::parseTrack(track(R"(["road", 40])"), error);
  ASSERT_TRUE(plain) << error;
  EXPECT_FALSE(plain->seed.has_value());
  // The derived seed must not be written out, or a file that never had one would gain a fixed seed
  // on its first save.
  EXPECT_EQ(game::track::writeTrack(*plain).find("seed"), std::string::npos) << "files without a seed stay as they are";
  // The track helper sets level 1, so the default is 7919 + 17 = 7936.
  EXPECT_EQ(plain->scenerySeed(), 1u * 7919 + 17);
}

TEST(TrackLimits, CoinTableEntriesAreWholeNumbersInRange) {
  std::string error;
  // 4294967296 is 2^32 and would turn into 0 if cut to 32 bits before the range check. One bad
  // entry refuses the whole table, even after a good 10.
  for (const char* text : {R"({"levels": [10, 4294967296]})", R"({"levels": [10, -1]})", R"({"levels": [1.5]})"}) {
    EXPECT_FALSE(game::track::parseLevelScore(text, error)) << text;
    EXPECT_NE(error.find("entry"), std::string::npos) << error;
  }
  // Both ends of the accepted values: a level may be worth 0 coins.
  EXPECT_TRUE(game::track::parseLevelScore(R"({"levels": [0, 1000000]})", error)) << error;
}

}  // namespace
