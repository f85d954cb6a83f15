/*
 * Judges finished runs and laps and keeps the best of them in the preference store. record and
 * recordLap read the old best first and write only an improvement, so neither a slower run nor a
 * tie changes a record. Times are whole physics ticks throughout, with 0 meaning none; they become
 * hundredths only for display. Best times are kept per car class, medals per level for all classes
 * together.
 */
#include "game/state/RunRecords.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/preferences/preference_store.h"

namespace game {

// Index 7 gives class 1; index 99 is clamped to 14 and gives class 2.
int carClassOf(int carIndex) { return std::clamp(carIndex, 0, 5 * kCarClasses - 1) / 5; }

int medalLimitTicks(Medal medal, double parSeconds) {
  if (parSeconds <= 0) return 0;
  double factor = medal == Medal::Gold ? kGoldFactor : medal == Medal::Silver ? kSilverFactor
                : medal == Medal::Bronze ? kBronzeFactor : 0;
  // Rounded down, so a time on the limit is never over the exact one: with a par of 61.5 s gold is
  // 7158.6 ticks, so 7158. Medal::None has factor 0 and gives 0.
  return static_cast<int>(std::floor(parSeconds * factor * kTicksPerSecond));
}

Medal medalFor(int ticks, double parSeconds) {
  if (ticks <= 0) return Medal::None;
  // Strictest first, because a gold time meets the other limits too. With a par of 61.5 s, 7500
  // ticks miss gold's 7158 but meet silver's 7822. Without a par each limit is 0, which no
  // positive time meets.
  for (Medal m : {Medal::Gold, Medal::Silver, Medal::Bronze})
    if (ticks <= medalLimitTicks(m, parSeconds)) return m;
  return Medal::None;
}

Medal nextMedal(Medal m) {
  switch (m) {
    case Medal::None: return Medal::Bronze;
    case Medal::Bronze: return Medal::Silver;
    case Medal::Silver: return Medal::Gold;
    case Medal::Gold: return Medal::None;
  }
  return Medal::None;
}

vt::Color medalColour(Medal m) {
  switch (m) {
    case Medal::Gold: return {1.0f, 0.8f, 0.22f, 1};
    case Medal::Silver: return {0.8f, 0.84f, 0.9f, 1};
    case Medal::Bronze: return {0.86f, 0.55f, 0.3f, 1};
    case Medal::None: break;
  }
  return {0.45f, 0.49f, 0.56f, 1};
}

// Adding 119 before dividing by 120 rounds up: 119 ticks, just under a second, read as 100
// hundredths.
long hundredthsOf(int ticks) { return (static_cast<long>(ticks) * 100 + kTicksPerSecond - 1) / kTicksPerSecond; }

std::string raceTimeText(int ticks) {
  const long hundredths = hundredthsOf(ticks < 0 ? 0 : ticks);
  char text[32];
  // 10014 ticks are 8345 hundredths: 1 minute, 83 % 60 = 23 seconds and 45, shown as "1:23.45".
  std::snprintf(text, sizeof text, "%ld:%02ld.%02ld", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
  return text;
}

// The text is the stored key itself; changing any part of it loses sight of the records already
// saved.
std::string RunRecords::bestTimeKey(int level, int carClass) const {
  return std::string(kRecordKeyPrefix) + "Mode_" + std::to_string(mode_) + "Theme_" + std::to_string(theme_) +
         "Level_" + std::to_string(level) + "Class_" + std::to_string(carClass);
}

std::string RunRecords::medalKey(int level) const {
  return std::string(kRecordKeyPrefix) + "Mode_" + std::to_string(mode_) + "Theme_" + std::to_string(theme_) +
         "Level_" + std::to_string(level) + "Medal";
}

int RunRecords::bestTicks(int level, int carClass) const {
  const int ticks = prefs_.getInt(bestTimeKey(level, carClass), 0);
  return ticks > 0 ? ticks : 0;
}

int RunRecords::bestTicksAnyClass(int level) const {
  int best = 0;
  for (int c = 0; c < kCarClasses; ++c) {
    const int t = bestTicks(level, c);
    // 0 stands for no time and must not win as the smallest: bests of 0, 9000 and 8700 give 8700.
    if (t > 0 && (best == 0 || t < best)) best = t;
  }
  return best;
}

Medal RunRecords::medal(int level) const {
  const int m = prefs_.getInt(medalKey(level), 0);
  return m >= 1 && m <= 3 ? static_cast<Medal>(m) : Medal::None;
}

int RunRecords::medalCount(int levels, Medal atLeast) const {
  int n = 0;
  for (int k = 1; k <= levels; ++k) {
    const Medal m = medal(k);
    // The test against None matters when `atLeast` is None: without it, levels with no medal would
    // count too.
    if (m != Medal::None && m >= atLeast) ++n;
  }
  return n;
}

RunOutcome RunRecords::record(int level, int carClass, int ticks, double parSeconds) {
  RunOutcome out;
  out.ticks = ticks;
  // The old time and medal are read before anything is written, so the outcome can tell what the
  // run changed. A run without a time returns them unchanged.
  out.previousBestTicks = bestTicks(level, carClass);
  out.bestTicks = out.previousBestTicks;
  out.previousMedal = medal(level);
  out.bestMedal = out.previousMedal;
  if (ticks <= 0) return out;
  out.medal = medalFor(ticks, parSeconds);
  if (out.previousBestTicks == 0 || ticks < out.previousBestTicks) {
    prefs_.setInt(bestTimeKey(level, carClass), ticks);
    out.bestTicks = ticks;
  }
  // Compares by enum value, so the medals must stay numbered from worst to best. It is independent
  // of the time above: a first run in another class can set a best time without improving the
  // level's medal.
  if (out.medal > out.previousMedal) {
    prefs_.setInt(medalKey(level), static_cast<int>(out.medal));
    out.bestMedal = out.medal;
  }
  return out;
}

std::string RunRecords::bestLapKey(int carClass) {
  return std::string(kRecordKeyPrefix) + "FreeLapClass_" + std::to_string(carClass);
}

int RunRecords::bestLapTicks(int carClass, bool* damaged) const {
  const std::string key = bestLapKey(carClass);
  const int ticks = prefs_.getInt(key, 0);
  // hasKey tells a stored 0 or negative value, which is damage, from a key that was never written.
  if (damaged) *damaged = ticks <= 0 && prefs_.hasKey(key);
  return ticks > 0 ? ticks : 0;
}

bool RunRecords::recordLap(int carClass, int ticks) {
  if (ticks <= 0) return false;
  const int best = bestLapTicks(carClass);
  // With no best yet, any real lap is kept; after that it has to be strictly faster.
  if (best != 0 && ticks >= best) return false;
  prefs_.setInt(bestLapKey(carClass), ticks);
  return true;
}

}  // namespace game
