#pragma once
// The player's records: the best time of each career level per car class, and the best medal
// won on each level against its par time. Kept in the preference store under keys of their own
// ("Record_" ...), beside the progress keys and never changing what those mean:
//
//   Record_Mode_1Theme_1Level_12Class_2   integer  best time with a car of class 2, in physics
//                                                  ticks (1/120 s of game time); absent: none
//   Record_Mode_1Theme_1Level_12Medal     integer  best medal won: 0 none, 1 bronze, 2 silver,
//                                                  3 gold
//   Record_FreeLapClass_2                 integer  the free track's best lap with a car of
//                                                  class 2, in physics ticks; absent: none
//
// A time is counted in ticks from the moment the clock starts to the tick the car crosses the
// finish, so it is exact and the same however fast the machine draws. Stored values are outside
// input: a time of 0 or below or a medal outside 0..3 reads as none.
#include <string>

#include "engine/core/math.h"

namespace vt {
class PreferenceStore;
}

namespace game {

enum class Medal { None = 0, Bronze = 1, Silver = 2, Gold = 3 };

inline constexpr int kTicksPerSecond = 120;
inline constexpr int kCarClasses = 3;
inline constexpr const char* kRecordKeyPrefix = "Record_";

// Each medal's time as a multiple of the par. The par is the autopilot's clean time with the
// first car, which takes every bend and jump at a safe speed without a slip: gold asks for a run
// as clean and 3% faster, silver for a clean run at about that pace, bronze for finishing after
// a slip or a reset.
inline constexpr double kGoldFactor = 0.97;
inline constexpr double kSilverFactor = 1.06;
inline constexpr double kBronzeFactor = 1.50;

// The car class of a car index in catalogue order: five cars a class, 0 for cars 1 to 5 (the
// starting cars), 1 for 6 to 10, 2 for 11 to 15; out of range clamps.
int carClassOf(int carIndex);

// The slowest time, in ticks, that still wins `medal` against `parSeconds`; 0 for none.
int medalLimitTicks(Medal medal, double parSeconds);
// The medal a time wins against a par; none without a par (parSeconds <= 0) or a time.
Medal medalFor(int ticks, double parSeconds);
// The next better medal than `m`, or None after gold.
Medal nextMedal(Medal m);

// How a medal is drawn everywhere (the complete page, the level icons, the menu's tally): the icon
// font's medal glyph in the medal's colour; a dim grey for none.
inline constexpr const char* kMedalGlyph = "\uea3f";
vt::Color medalColour(Medal m);

// "1:23.45" (minutes, seconds, hundredths) for a time in ticks; "0:07.50" below a minute.
// Hundredths of a second in `ticks`, rounded up: a time never reads faster than it was.
long hundredthsOf(int ticks);
std::string raceTimeText(int ticks);

// What one finished run changed.
struct RunOutcome {
  int ticks = 0;
  Medal medal = Medal::None;          // won by this run
  int previousBestTicks = 0;          // for this class, 0 for none
  int bestTicks = 0;                  // for this class, after the run
  Medal previousMedal = Medal::None;  // best of the level before the run
  Medal bestMedal = Medal::None;      // best of the level after the run
  bool newBest() const { return bestTicks == ticks && ticks != previousBestTicks; }
  bool newMedal() const { return bestMedal > previousMedal; }
};

class RunRecords {
 public:
  RunRecords(vt::PreferenceStore& prefs, int mode, int theme) : prefs_(prefs), mode_(mode), theme_(theme) {}

  std::string bestTimeKey(int level, int carClass) const;
  std::string medalKey(int level) const;

  int bestTicks(int level, int carClass) const;  // 0: none
  int bestTicksAnyClass(int level) const;        // the fastest over every class; 0: none
  Medal medal(int level) const;
  // How many of levels 1..levels hold at least `atLeast`.
  int medalCount(int levels, Medal atLeast) const;

  // Records a finished run of `ticks` with a car of `carClass`, against the level's par.
  RunOutcome record(int level, int carClass, int ticks, double parSeconds);

  // The free track's best lap. A stored value that is no time is told once in the log by the
  // caller (`damaged`) and read as none, and stays until a real lap replaces it.
  static std::string bestLapKey(int carClass);
  int bestLapTicks(int carClass, bool* damaged = nullptr) const;  // 0: none
  // Keeps a lap of `ticks` when it beats the stored best; true when it did.
  bool recordLap(int carClass, int ticks);

 private:
  vt::PreferenceStore& prefs_;
  int mode_, theme_;
};

}  // namespace game
