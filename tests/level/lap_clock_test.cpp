// The free track's laps: timed in physics ticks from the car's first move off the start line to
// the lap gate at the track's end, kept as the best lap of the car's class across runs, and told
// on the HUD. The autopilot drives the same lap to the same tick every run.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/ui/widgets.h"
#include "game/level/LapClock.h"
#include "game/state/RunRecords.h"
#include "real_car_fixture.h"

namespace {

constexpr const char* kBestLapKey = "Record_FreeLapClass_0";

class LapClockTest : public RealCarTest {
 protected:
  ~LapClockTest() override {
    run.reset();
    std::error_code ec;
    for (const std::string& f : folders_) std::filesystem::remove_all(f, ec);
  }
  std::string newFolder() { return folders_.emplace_back(vt::test::tempDir("vt-lap")); }
  LapClock& laps() { return *e().findObjectOfType<LapClock>(); }
  std::string shown(const char* path) { return e().find(path, true)->getComponent<vt::Text>()->shown(); }
  bool badgeUp() { return e().find("MainCanvas/LapBadge", true)->activeSelf(); }
  int stored() { return e().prefs().getInt(kBestLapKey, 0); }

  // Free mode over `folder` with the autopilot until the first lap is done; that lap's ticks.
  int driveFirstLap(const std::string& folder) {
    start(0, true, true, folder);
    EXPECT_TRUE(runUntil([&] { return laps().lapsDone() >= 1; }, 150)) << "no lap in 150 s";
    return laps().lastLapTicks();
  }
  // Leaves `write` done to the preference store of `folder` for the next run there.
  void storeBefore(const std::string& folder, const std::function<void(vt::PreferenceStore&)>& write) {
    start(0, false, true, folder);
    write(e().prefs());
    run.reset();
  }

 private:
  std::vector<std::string> folders_;
};

TEST_F(LapClockTest, AnAutopilotLapIsTimedToTheTickKeptAsTheBestAndShownAgainAfterARestart) {
  const std::string folder = newFolder();
  start(0, true, true, folder);
  EXPECT_TRUE(e().find("MainCanvas/Stats/Lap", true)->activeSelf()) << "free mode shows the lap panel";
  EXPECT_FALSE(e().find("MainCanvas/Stats/Timer", true)->activeSelf());
  EXPECT_EQ(shown("MainCanvas/Stats/Lap/Best"), "-:--.--") << "no best lap yet";
  ASSERT_TRUE(runUntil([&] { return laps().running(); }, 10)) << "the lap starts as the car moves off";
  runUntil([] { return false; }, 5);
  EXPECT_EQ(shown("MainCanvas/Stats/Lap/Time"), game::raceTimeText(laps().ticksSoFar())) << "the running lap on the HUD";
  // Past the free track's final position the road runs on to the lap gate: the car goes through
  // at speed (it used to be stopped dead there on every lap).
  ASSERT_TRUE(runUntil([&] { return Car_Manager::instance->finalPositionReached; }, 150));
  runUntil([] { return false; }, 0.05);
  EXPECT_GT(controller().speed(), 30);
  ASSERT_TRUE(runUntil([&] { return laps().lapsDone() >= 1; }, 150));
  const int lap = laps().lastLapTicks();
  const uint64_t endedOn = laps().lapStartTick();
  EXPECT_GT(lap, 20 * game::kTicksPerSecond);
  EXPECT_EQ(stored(), lap);
  EXPECT_EQ(laps().bestTicks(), lap);
  EXPECT_TRUE(e().log().contains("lap 1: " + game::raceTimeText(lap) + ", a new best lap"));
  runUntil([] { return false; }, 0.1);
  EXPECT_EQ(shown("MainCanvas/Stats/Lap/Best"), game::raceTimeText(lap));
  EXPECT_TRUE(badgeUp()) << "a new best lap is celebrated";
  EXPECT_EQ(shown("MainCanvas/LapBadge/Label"), "New best lap!");
  runUntil([] { return false; }, LapClock::kBadgeSeconds);
  EXPECT_FALSE(badgeUp()) << "for a moment only";
  EXPECT_GT(laps().ticksSoFar(), 0) << "the next lap runs on from the gate";
  // The second lap is a flying one: the car goes round at speed (nothing on the loop stops it)
  // and the autopilot drives on from the start of its route.
  ASSERT_TRUE(runUntil([&] { return laps().lapsDone() >= 2; }, 150)) << "no second lap";
  const int flying = laps().lastLapTicks();
  EXPECT_LT(flying, lap);
  EXPECT_EQ(stored(), flying);

  // A new process over the same folder: the best is there before any lap, and the same driver
  // ends the same first lap on the same tick. Slower than the best, it is not kept.
  run.reset();
  start(0, true, true, folder);
  runUntil([] { return false; }, 0.1);
  EXPECT_EQ(laps().bestTicks(), flying);
  EXPECT_EQ(shown("MainCanvas/Stats/Lap/Best"), game::raceTimeText(flying));
  ASSERT_TRUE(runUntil([&] { return laps().lapsDone() >= 1; }, 150));
  EXPECT_EQ(laps().lastLapTicks(), lap);
  EXPECT_EQ(laps().lapStartTick(), endedOn) << "the lap gate is entered on the same tick every run";
  EXPECT_FALSE(e().log().contains("a new best lap"));
  EXPECT_FALSE(badgeUp());
  EXPECT_EQ(stored(), flying);
}

// What was stored before the lap, and what the lap leaves stored.
TEST_F(LapClockTest, ABestIsReplacedOnlyByAFasterLapAndADamagedOneIsIgnoredWithOneLine) {
  const int lap = driveFirstLap(newFolder());
  ASSERT_GT(lap, 0);
  struct Case {
    const char* what;
    std::function<void(vt::PreferenceStore&)> before;
    int after;    // stored once the lap is done
    bool damaged;  // told in the log, once
  };
  const Case cases[] = {
      {"a faster best", [&](vt::PreferenceStore& p) { p.setInt(kBestLapKey, lap - 120); }, lap - 120, false},
      {"a slower best", [&](vt::PreferenceStore& p) { p.setInt(kBestLapKey, lap + 1); }, lap, false},
      {"a negative time", [](vt::PreferenceStore& p) { p.setInt(kBestLapKey, -5); }, lap, true},
      {"a time of zero", [](vt::PreferenceStore& p) { p.setInt(kBestLapKey, 0); }, lap, true},
      {"a text", [](vt::PreferenceStore& p) { p.setString(kBestLapKey, "fast"); }, lap, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = newFolder();
    storeBefore(folder, c.before);
    EXPECT_EQ(driveFirstLap(folder), lap);
    EXPECT_EQ(stored(), c.after);
    EXPECT_EQ(e().log().count("is not a time"), c.damaged ? 1u : 0u);
    EXPECT_EQ(e().log().contains("a new best lap"), c.after == lap);
    // The class of car the other classes' records stay apart from.
    EXPECT_FALSE(e().prefs().hasKey("Record_FreeLapClass_1"));
  }
}

}  // namespace
