// The HUD's sense of speed and of the road ahead: the speed in the player's unit, the share of
// the route driven with the save points on the line, and the locale's unit by default.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/widgets.h"
#include "game/level/DriveHud.h"
#include "game/level/RunClock.h"
#include "game/state/SpeedUnit.h"
#include "real_car_fixture.h"

namespace {

// The country part decides, not the language: en_GB and en_IE share a language but differ in unit.
// Names without a country, such as "fr", "C" or an empty one, give km/h.
TEST(SpeedUnit, TheLocalesCountryDecidesUnlessThePlayerChose) {
  struct Case { const char* locale; game::SpeedUnit unit; };
  const Case cases[] = {
      {"en_US.UTF-8", game::SpeedUnit::Mph}, {"en_GB.UTF-8", game::SpeedUnit::Mph}, {"my_MM", game::SpeedUnit::Mph},
      {"en_IE.UTF-8", game::SpeedUnit::Kmh}, {"de_DE.UTF-8", game::SpeedUnit::Kmh}, {"C", game::SpeedUnit::Kmh},
      {"", game::SpeedUnit::Kmh},           {"fr", game::SpeedUnit::Kmh},
  };
  for (const Case& c : cases) EXPECT_EQ(game::speedUnitOfLocale(c.locale), c.unit) << c.locale;
  vt::PreferenceStore prefs;
  prefs.setString(game::kSpeedUnitKey, "mph");
  // Both choices are tried because the machine's own locale yields one of them; the other check
  // can pass only if the stored choice wins.
  EXPECT_EQ(game::speedUnit(prefs), game::SpeedUnit::Mph);
  prefs.setString(game::kSpeedUnitKey, "kmh");
  EXPECT_EQ(game::speedUnit(prefs), game::SpeedUnit::Kmh);
  EXPECT_NEAR(game::inUnit(100, game::SpeedUnit::Mph), 62.14f, 0.01f);
}

class DriveHudTest : public RealCarTest {
 protected:
  // Looked up on each call, so it follows the latest start(). There is no null check, so a level
  // must be running first.
  DriveHud& hud() { return *e().findObjectOfType<DriveHud>(); }
  std::string shown(const char* path) { return e().find(path, true)->getComponent<vt::Text>()->shown(); }
};

TEST_F(DriveHudTest, SpeedAndTheShareOfTheRouteDrivenFollowTheCar) {
  start(12);
  RunClock* clock = e().findObjectOfType<RunClock>();
  ASSERT_TRUE(runUntil([&] { return clock->released(); }, 12));  // the car has waited for the clock
  EXPECT_EQ(shown("MainCanvas/DriveHud/Speed/Value"), "0");
  // An assertion, because the next lines index the first three entries.
  ASSERT_EQ(hud().savePointShares().size(), 3u) << "level 12 has three save points, marked in order";
  EXPECT_GT(hud().savePointShares()[0], 0.0f);
  EXPECT_LT(hud().savePointShares()[0], hud().savePointShares()[1]);
  EXPECT_LT(hud().savePointShares()[1], hud().savePointShares()[2]);
  EXPECT_LT(hud().savePointShares()[2], 1.0f);
  // A condition that is never true turns runUntil into a plain wait, here of half a second.
  runUntil([] { return false; }, 0.5);
  float before = hud().progress();
  for (int second = 0; second < 4; ++second) {
    runUntil([] { return false; }, 1);
    EXPECT_GT(hud().progress(), before) << second;
    // Moving the mark forward demands progress in each of the four seconds, not just over the
    // whole stretch.
    before = hud().progress();
  }
  const int speed = std::stoi(shown("MainCanvas/DriveHud/Speed/Value"));
  // The HUD shows a whole number without a sign, hence the absolute value and the tolerance of
  // one.
  EXPECT_NEAR(speed, std::abs(controller().speed()), 1.0f);
  EXPECT_GT(speed, 20);
  EXPECT_EQ(shown("MainCanvas/DriveHud/Speed/Unit"), "km/h");
  EXPECT_FALSE(e().find("MainCanvas/DriveHud/Gap", true)->activeSelf()) << "no ghost: no gap";
  ASSERT_TRUE(runUntil([&] { return hud().progress() > 0.97f; }, 90)) << "the line fills to the finish";
}

TEST_F(DriveHudTest, MilesAnHourWhenThePlayerChoseThem) {
  std::string dir = scratchDir();
  {
    // This first run exists only to store the choice in the folder, where the second start() finds
    // it.
    start(2, true, true, dir);
    e().prefs().setString(game::kSpeedUnitKey, "mph");
  }
  start(2, true, true, dir);
  runUntil([] { return false; }, 14);
  const int shownMph = std::stoi(shown("MainCanvas/DriveHud/Speed/Value"));
  // 1.609344 km make a mile: at 80 km/h the exact value is 49.7, so a reading of 49 or 50 passes.
  EXPECT_NEAR(shownMph, std::abs(controller().speed()) / 1.609344f, 1.0f);
  EXPECT_EQ(shown("MainCanvas/DriveHud/Speed/Unit"), "mph");
}

}  // namespace
