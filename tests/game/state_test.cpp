// The play state and the progress keys.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scene/engine.h"
#include "game/state/Coins.h"
#include "game/state/StaticDataHandler.h"

namespace {

// GoogleTest builds a new fixture object for each test, so each one gets its own engine and no
// preferences, scenes or events carry over. The play state hangs on a scene object, so the engine
// has to exist before StaticDataHandler::instance() is called.
class PlayState : public ::testing::Test {
 protected:
  void SetUp() override { engine = std::make_unique<vt::Engine>(vt::EngineConfig{"", false}); }
  vt::Engine& e() { return *engine; }
  std::unique_ptr<vt::Engine> engine;
};

// With nothing stored, the unlocked and played levels read as 1 rather than 0, so level 1 can be
// played at once.
TEST_F(PlayState, FreshInstallDefaults) {
  StaticDataHandler& s = StaticDataHandler::instance();
  EXPECT_EQ(s.GetUnlockedLevels(), 1);
  EXPECT_EQ(s.GetLevelsPlayed(), 1);
  EXPECT_EQ(s.GetSavePoint(1), 0);
  EXPECT_EQ(s.GetLevelFailedTimes(), 0);
  EXPECT_EQ(s.SelectedLevel, 1);
  EXPECT_EQ(s.totalLevels, 40);
}

TEST_F(PlayState, KeysAreBuiltFromTheCurrentSelection) {
  StaticDataHandler& s = StaticDataHandler::instance();
  s.SelectedLevel = 12;
  // The argument picks the key and the stored value is a count: two calls for save point 3 leave 2
  // under Save_3.
  s.SetSavePoint(3);
  s.SetSavePoint(3);
  s.SetLevelFailedTimes();
  EXPECT_EQ(e().prefs().getInt("Mode_1Theme_1Level_12Save_3", 0), 2);
  EXPECT_EQ(e().prefs().getInt("Mode_1Theme_1Level_12Failed", 0), 1);
  EXPECT_EQ(s.UnlockedLevelsKey(), "LevelsUnlocked_Mode_1Theme_1");
  // The key is put together at the time of the call, so changing the selection is enough to reach
  // another level's counts.
  s.SelectedLevel = 11;
  EXPECT_EQ(s.GetSavePoint(3), 0);  // other levels keep their own counts
}

TEST_F(PlayState, ProgressRule) {
  StaticDataHandler& s = StaticDataHandler::instance();
  struct Case {
    int unlocked, done, wantUnlocked, wantPlayed;
  };
  // Finishing level n sets the played level to n + 1, even when that is lower than before (11
  // drops to 2 in the third case). The unlocked level moves only when the newest one is finished:
  // 10 stays 10 after level 3 but becomes 11 after level 10. The last case shows no cap at the 40
  // levels.
  for (Case c : {Case{10, 3, 10, 4}, Case{10, 10, 11, 11}, Case{1, 1, 2, 2}, Case{40, 40, 41, 41}}) {
    s.SetUnlockedLevels(c.unlocked);
    s.ApplyProgress(c.done);
    EXPECT_EQ(s.GetUnlockedLevels(), c.wantUnlocked) << c.unlocked << "/" << c.done;
    EXPECT_EQ(s.GetLevelsPlayed(), c.wantPlayed) << c.unlocked << "/" << c.done;
  }
}

TEST_F(PlayState, SetPlayePrefsStoresOnlyKnownTypeNames) {
  StaticDataHandler& s = StaticDataHandler::instance();
  // Each call passes all three values and the type name decides which one is stored. The match is
  // case-sensitive, so "Int" writes nothing.
  s.SetPlayePrefs("int", "a", "x", 5, 1.5f);
  s.SetPlayePrefs("string", "b", "x", 5, 1.5f);
  s.SetPlayePrefs("float", "c", "x", 5, 1.5f);
  s.SetPlayePrefs("Int", "d", "x", 5, 1.5f);
  s.SetPlayePrefs("", "e", "x", 5, 1.5f);
  EXPECT_EQ(e().prefs().getInt("a", 0), 5);
  EXPECT_EQ(e().prefs().getString("b", ""), "x");
  EXPECT_FLOAT_EQ(e().prefs().getFloat("c", 0), 1.5f);
  EXPECT_FALSE(e().prefs().hasKey("d"));
  EXPECT_FALSE(e().prefs().hasKey("e"));
}

TEST_F(PlayState, SavePointAnalyticsEventCarriesLevelThenSavePoint) {
  StaticDataHandler& s = StaticDataHandler::instance();
  s.SelectedLevel = 7;
  s.CheckPointAnalyticsTrigger("SavePoint3");
  // The size is asserted first because the lines below index into the list.
  ASSERT_EQ(e().analytics().events().size(), 1u);
  const vt::AnalyticsEvent& ev = e().analytics().events()[0];
  EXPECT_EQ(ev.name, "level_savepoint");
  ASSERT_EQ(ev.params.size(), 2u);
  // Parameters are checked by position, so swapping their order fails the test even with the same
  // contents.
  EXPECT_EQ(ev.params[0].name, "level");
  EXPECT_EQ(ev.params[0].value, "Level_7");
  EXPECT_EQ(ev.params[1].name, "SavePoint");
  EXPECT_EQ(ev.params[1].value, "S_SavePoint3");
}

TEST_F(PlayState, InstanceSurvivesSceneChangesAndIsRemadeAfterDestruction) {
  e().scenes().registerScene("A", [](vt::Engine&) {});
  e().scenes().registerScene("B", [](vt::Engine&) {});
  e().scenes().switchNow("A");
  StaticDataHandler* first = &StaticDataHandler::instance();
  first->SelectedLevel = 9;
  e().scenes().switchNow("B");
  EXPECT_EQ(&StaticDataHandler::instance(), first);
  EXPECT_EQ(StaticDataHandler::instance().SelectedLevel, 9);
  // After this frame the old pointer must not be used. The check below reads a value instead of
  // comparing addresses, since a new object may land at the same address.
  e().destroy(first->gameObject());
  e().runFrames(1);
  EXPECT_EQ(StaticDataHandler::instance().SelectedLevel, 1);  // a new one, from the start values
}

TEST_F(PlayState, LoadYourAsyncSceneRestoresTimeScaleBeforeLoading) {
  e().scenes().registerScene("Menu", [](vt::Engine& en) { en.createObject("Menupage"); });
  e().scenes().registerScene("Paused", [](vt::Engine&) {});
  e().scenes().switchNow("Paused");
  StaticDataHandler& s = StaticDataHandler::instance();
  // The routine has to get on while game time stands still, as it does when leaving a paused
  // level.
  e().time().setTimeScale(0);
  s.startRoutine(StaticDataHandler::LoadYourAsyncScene("Menu"));
  // No frame has run yet: the routine logs the scene name as soon as it is started.
  EXPECT_TRUE(e().log().contains("Menu"));
  e().runFrames(1);
  EXPECT_FLOAT_EQ(e().time().timeScale(), 1.0f);
  EXPECT_EQ(e().scenes().activeScene(), "Paused");  // the background load takes a frame more
  e().runFrames(1);
  EXPECT_EQ(e().scenes().activeScene(), "Menu");
}

TEST_F(PlayState, LoadYourAsyncSceneWithAnUnknownNameChangesNothing) {
  e().scenes().registerScene("Paused", [](vt::Engine&) {});
  e().scenes().switchNow("Paused");
  StaticDataHandler::instance().startRoutine(StaticDataHandler::LoadYourAsyncScene("Nowhere"));
  // Three frames are one more than a successful load needs above, so a late scene change would
  // show.
  e().runFrames(3);
  EXPECT_EQ(e().scenes().activeScene(), "Paused");
  EXPECT_TRUE(e().log().contains("Scene 'Nowhere' couldn't be loaded"));
}

}  // namespace

// Every payment and purchase goes through one rule: the balance neither wraps near 2^31 (a
// daily reward on a huge balance did) nor goes below 0.
TEST_F(PlayState, TheCoinBalanceStopsAtItsLimitsWhateverIsPaidOrSpent) {
  vt::PreferenceStore& prefs = e().prefs();
  // 1,000 more would pass INT32_MAX by 500, so the sum has to be limited before it is held in 32
  // bits.
  prefs.setInt(ProgressKeys::kTotalCash, INT32_MAX - 500);
  EXPECT_EQ(game::addCoins(prefs, 1000, game::CoinReason::DailyReward), INT32_MAX);
  EXPECT_EQ(game::coins(prefs), INT32_MAX);
  prefs.setInt(ProgressKeys::kTotalCash, 300);
  EXPECT_EQ(game::addCoins(prefs, -200, game::CoinReason::Purchase), 100);
  // 100 - 5000 would be -4900; the balance stops at 0, and the returned value is the balance after
  // the limit.
  EXPECT_EQ(game::addCoins(prefs, -5000, game::CoinReason::Revive), 0);
  EXPECT_EQ(game::coins(prefs), 0);
}
