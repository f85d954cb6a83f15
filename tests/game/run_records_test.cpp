// The player's records: medals against the par at their edges, the best time per car class,
// the keys they live under, and stored values that make no sense reading as none.
#include <gtest/gtest.h>

#include "engine/preferences/preference_store.h"
#include "game/state/RunRecords.h"

namespace {

using game::Medal;

// Each limit is tested on the last tick that wins the medal and on the next one. Limits are
// inclusive, so changing a comparison or the rounding of par times factor fails here.
TEST(RunRecords, MedalsAreWonUpToTheirLimitAndNotATickPast) {
  // The clock runs at 120 ticks a second, so 20 s x 120 = 2,400.
  const double par = 20.0;  // 2,400 ticks
  struct Case { int ticks; Medal medal; };
  const Case cases[] = {
      {1, Medal::Gold},
      {2328, Medal::Gold},    // 0.97 x par
      {2329, Medal::Silver},
      {2544, Medal::Silver},  // 1.06 x par
      {2545, Medal::Bronze},
      {3600, Medal::Bronze},  // 1.5 x par
      {3601, Medal::None},
      {0, Medal::None},       // no time: no finish
      {-5, Medal::None},
  };
  for (const Case& c : cases) EXPECT_EQ(game::medalFor(c.ticks, par), c.medal) << c.ticks;
  EXPECT_EQ(game::medalFor(100, 0), Medal::None) << "a level without a par has no medals";
  // As an argument None means no medal yet, so Bronze comes next; as a result it means nothing is
  // left to win.
  EXPECT_EQ(game::nextMedal(Medal::None), Medal::Bronze);
  EXPECT_EQ(game::nextMedal(Medal::Silver), Medal::Gold);
  EXPECT_EQ(game::nextMedal(Medal::Gold), Medal::None);
}

// Ticks are divided by 120 and rounded up to the hundredth, yet an exact value must stay put: 7200
// ticks are 60 s and may not read 1:00.01.
TEST(RunRecords, TimesReadAsMinutesSecondsAndHundredthsNeverFasterThanDriven) {
  EXPECT_EQ(game::raceTimeText(0), "0:00.00");
  EXPECT_EQ(game::raceTimeText(1), "0:00.01");      // 8.3 ms rounds up
  EXPECT_EQ(game::raceTimeText(1661), "0:13.85");   // 13.8417 s
  EXPECT_EQ(game::raceTimeText(7200), "1:00.00");
  EXPECT_EQ(game::raceTimeText(7322), "1:01.02");   // 61.0167 s
}

// The class is the car index divided by five, held within 0 to 2: 99 / 5 = 19 becomes 2, and a
// negative index becomes 0.
TEST(RunRecords, CarClassesAreFiveCarsEach) {
  EXPECT_EQ(game::carClassOf(0), 0);
  EXPECT_EQ(game::carClassOf(4), 0);
  EXPECT_EQ(game::carClassOf(5), 1);
  EXPECT_EQ(game::carClassOf(14), 2);
  EXPECT_EQ(game::carClassOf(99), 2);
  EXPECT_EQ(game::carClassOf(-1), 0);
}

TEST(RunRecords, ABetterTimeOrMedalIsKeptAndAWorseOneChangesNothing) {
  vt::PreferenceStore prefs;
  game::RunRecords records(prefs, 1, 1);
  // The time key ends in the car class and the medal key does not, so all classes share one medal
  // per level. Changing either spelling would lose records already stored.
  EXPECT_EQ(records.bestTimeKey(12, 2), "Record_Mode_1Theme_1Level_12Class_2");
  EXPECT_EQ(records.medalKey(12), "Record_Mode_1Theme_1Level_12Medal");

  game::RunOutcome first = records.record(12, 0, 3000, 20);  // bronze
  EXPECT_TRUE(first.newBest());
  EXPECT_TRUE(first.newMedal());
  EXPECT_EQ(first.bestMedal, Medal::Bronze);
  EXPECT_EQ(prefs.getInt("Record_Mode_1Theme_1Level_12Class_0"), 3000);

  // 3300 ticks still earn bronze (limit 3600), but bestTicks reports the stored 3000, not this
  // run.
  game::RunOutcome slower = records.record(12, 0, 3300, 20);
  EXPECT_FALSE(slower.newBest());
  EXPECT_FALSE(slower.newMedal());
  EXPECT_EQ(slower.bestTicks, 3000);
  EXPECT_EQ(slower.medal, Medal::Bronze);

  game::RunOutcome same = records.record(12, 0, 3000, 20);
  EXPECT_FALSE(same.newBest()) << "equalling the best is not a new best";

  // The previous medal is the bronze won in class 0, while the time is compared within class 2
  // only.
  game::RunOutcome gold = records.record(12, 2, 2300, 20);  // another class: its own best
  EXPECT_TRUE(gold.newBest());
  EXPECT_EQ(gold.previousMedal, Medal::Bronze);
  EXPECT_EQ(gold.bestMedal, Medal::Gold);
  EXPECT_EQ(records.bestTicks(12, 0), 3000);
  EXPECT_EQ(records.bestTicksAnyClass(12), 2300);

  // 2500 beats the 3000 of class 0 but is only silver, so time and medal must be updated
  // independently.
  game::RunOutcome silverLater = records.record(12, 0, 2500, 20);
  EXPECT_TRUE(silverLater.newBest());
  EXPECT_FALSE(silverLater.newMedal()) << "a silver run after gold keeps the gold";
  EXPECT_EQ(records.medal(12), Medal::Gold);

  // Zero ticks would be lower than any real time, so it must be rejected before the comparison and
  // leave no key behind.
  game::RunOutcome none = records.record(12, 1, 0, 20);  // no finish time
  EXPECT_FALSE(none.newBest());
  EXPECT_FALSE(prefs.hasKey(records.bestTimeKey(12, 1)));
  // Level 12 holds gold and is counted for bronze too: the count takes medals of at least the
  // given rank.
  EXPECT_EQ(records.medalCount(40, Medal::Bronze), 1);
  EXPECT_EQ(records.medalCount(40, Medal::Gold), 1);
}

TEST(RunRecords, StoredValuesThatMakeNoSenseReadAsNone) {
  vt::PreferenceStore prefs;
  game::RunRecords records(prefs, 1, 1);
  // Taken at face value, -40 could never be beaten by a real time.
  prefs.setInt(records.bestTimeKey(3, 0), -40);
  prefs.setInt(records.medalKey(3), 9);
  prefs.setInt(records.medalKey(4), -1);
  EXPECT_EQ(records.bestTicks(3, 0), 0);
  EXPECT_EQ(records.medal(3), Medal::None);
  EXPECT_EQ(records.medal(4), Medal::None);
  // Counting applies the same check, otherwise the stored 9 would pass as better than bronze.
  EXPECT_EQ(records.medalCount(40, Medal::Bronze), 0);
  // A real run replaces the nonsense.
  EXPECT_TRUE(records.record(3, 0, 1000, 10).newBest());
  // A par of 10 s is 1,200 ticks with gold up to 1,164, so 1000 ticks win it.
  EXPECT_EQ(records.medal(3), Medal::Gold);
}

}  // namespace
