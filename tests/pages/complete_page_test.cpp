// The level complete page: progress, coins, time and stars when it opens; the two coin rewards
// along every path a rewarded video can take; the interstitial frequency; leaving it.
#include "game/pages/Complete_Page.h"

#include "game/menus/MenuScript.h"

#include <cctype>

#include "pages_fixture.h"
#include "game/state/RunRecords.h"

namespace pages_test {

// Runs the page in two ways. A bare page from makePage() is a hidden prefab that a test seeds and
// then opens with show(), which is enough for coins, stars, rewards and interstitials. Roads that
// leave the page use levelPage() after startLevel(), because they need a real scene to leave.
// Saved state, remote values and the static star count must be in place before show(), since
// opening the page is what records progress and pays. Tests that loop over cases call restart()
// and run() first, so that one case's coins or progress cannot leak into the next.
class CompletePageTest : public PagesTest {
 protected:
  // Builds a new hidden page at every call, so a test can open several in turn.
  Complete_Page& makePage() { return page<Complete_Page>("complete_page.json"); }
  // The level's own complete page, once startLevel() has run.
  Complete_Page& levelPage() { return pageOf<Complete_Page>(GameManager::instance->Completepage); }
  // A stopped clock for pages without a level. With canCount off the frame in show() cannot move
  // the time left, so the expected seconds stay exact.
  Timer& clock(float levelTime, float left, float extra = 0) {
    Timer& t = e().createObject("Timer").addComponent<Timer>();
    t.canCount = false;
    t.LevelTime = levelTime;
    t.runningTimer = left;
    t.extraTime = extra;
    return t;
  }
  // Activation opens the page, and the one frame lets work that waits for a first update happen
  // before the checks.
  void show(Complete_Page& p) {
    p.gameObject().setActive(true);
    frames(1);
  }
};

// The played count becomes the finished level plus one, even when that lowers it: level 3 with 10
// unlocked gives 4. The unlocked count rises only when the newest level is finished, so 10 stays
// 10 on the replay but becomes 11 after level 10.
TEST_F(CompletePageTest, OpeningRecordsProgressPaysTheTableAndShowsTimeAndStars) {
  struct Case {
    int unlocked, level, wantUnlocked, wantPlayed;
    const char* logLine;
  } cases[] = {
      {10, 3, 10, 4, "same"},     // a replay leaves the unlocked count and lowers the played one
      {10, 10, 11, 11, "levelup"},
      {40, 40, 41, 41, "levelup"},  // the last level stores one above the number of levels
  };
  for (const Case& c : cases) {
    restart();
    run();
    StaticDataHandler& state = StaticDataHandler::instance();
    state.SelectedLevel = c.level;
    // Must come before show(): the page compares the finished level with this count as it opens.
    state.SetUnlockedLevels(c.unlocked);
    e().prefs().setInt("totalcash", 1000);
    clock(120, 37.5f);
    GameManager::StarCount = 2;
    Complete_Page& p = makePage();
    show(p);
    SCOPED_TRACE("level " + std::to_string(c.level));
    EXPECT_EQ(state.GetUnlockedLevels(), c.wantUnlocked);
    EXPECT_EQ(state.GetLevelsPlayed(), c.wantPlayed);
    EXPECT_TRUE(logged(c.logLine));
    // Level 3 pays 40 + 30 = 70, so a purse of 1000 ends at 1070. The test repeats the table as a
    // formula, so a change to the level scores has to be made here too.
    const int pays = 40 + 10 * c.level;  // content/levels/LevelScore.json
    EXPECT_EQ(shown(p.scoretext), std::to_string(pays));
    EXPECT_EQ(cash(), 1000 + pays);
    EXPECT_EQ(shown(p.totalScoretext), std::to_string(1000 + pays));
    EXPECT_EQ(shown(p.timespentTxt), "82 Sec");  // 82.5 rounds to the even 82
    EXPECT_TRUE(p.starCount[0].activeSelf() && p.starCount[1].activeSelf());
    EXPECT_FALSE(p.starCount[2].activeSelf());
    EXPECT_TRUE(event("level_complete", "Level_" + std::to_string(c.level)));
    EXPECT_EQ(Complete_Page::insti, &p);
  }
}

// The time taken is the level time plus the granted time minus what is left, rounded to the
// nearest second with halves going to the even number.
TEST_F(CompletePageTest, TimeTakenCountsTheGrantedTimeAndFiveStarsFillThreeImages) {
  EXPECT_EQ(Complete_Page::secondsTaken(120, 37.5f, 0), 82);
  // 120 + 300 - 290.2 = 129.8, which rounds to 130. Without the granted time the result would be
  // negative.
  EXPECT_EQ(Complete_Page::secondsTaken(120, 290.2f, 300), 130);
  EXPECT_EQ(Complete_Page::secondsTaken(120, 36.5f, 0), 84);  // 83.5 rounds to the even 84
  // With a race time, its whole seconds as the record beside them writes it ("1:02.50" is 62).
  for (int ticks : {0, 1, 119, 120, 1614, 1679, 1680, 7199, 7200 + 59}) {
    const std::string record = game::raceTimeText(ticks);
    // std::stoi stops at the first character that is not a digit, so "1:02.50" gives 1 minute, and
    // the part after the colon gives 2 seconds: 60 + 2 = 62. The hundredths are dropped, not
    // rounded, unlike the clock version above.
    const int shown = std::stoi(record) * 60 + std::stoi(record.substr(record.find(':') + 1));
    EXPECT_EQ(Complete_Page::secondsTaken(ticks), shown) << ticks << " ticks, " << record;
  }
  run();
  // Five is more than the three images, so the page has to cap its index instead of switching on a
  // fourth star.
  GameManager::StarCount = 5;
  Complete_Page& p = makePage();
  show(p);
  for (auto& star : p.starCount) EXPECT_TRUE(star.activeSelf());
}

TEST_F(CompletePageTest, ALevelWithoutACoinEntryPaysNothingAndSaysSo) {
  run();
  e().prefs().setInt("totalcash", 70);
  Complete_Page& p = makePage();
  // Levels count from 1 and the table from 0: level 2 finds -20, and level 3 lies past the end.
  // Both must give 0, or a bad table would take coins away or be read out of bounds.
  p.levelScore.levels = {50, -20};
  for (int level : {2, 3}) {
    StaticDataHandler::instance().SelectedLevel = level;
    EXPECT_EQ(p.coinsFor(level), 0);
  }
  EXPECT_TRUE(logged("the coin table has no entry for level 3: it pays nothing"));
  EXPECT_TRUE(logged("the coin table pays -20 for level 2: it pays nothing"));
  // The loop left level 3 selected, so the page opens on the level with no entry and the 70 coins
  // stay untouched.
  show(p);
  EXPECT_EQ(cash(), 70);
  EXPECT_EQ(shown(p.scoretext), "0");
}

// The double-coins button along every way a rewarded video can go.
TEST_F(CompletePageTest, DoubleCoinsPaysOnlyWhenTheVideoIsWatchedToTheEnd) {
  // An empty knob list leaves the ad simulator on the test defaults, under which a video loads and
  // pays.
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> knobs;
    bool offline;
    bool doubled;
  } cases[] = {
      {"the video loads and is watched", {}, false, true},
      {"no video to load", {{"ads.rewarded.fill", "0"}}, false, false},
      {"the load fails", {{"ads.rewarded.load_error", "no fill"}}, false, false},
      {"the video fails to show", {{"ads.rewarded.show_error", "broken"}}, false, false},
      {"closed before the reward", {{"ads.rewarded.reward", "unearned"}}, false, false},
      {"no connection", {}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    vt::ServiceSettings s = vt::test::testSettings();
    for (auto& [k, v] : c.knobs) s.set(k, v);
    // Set before run(), so the services already start without a connection.
    if (c.offline) e().app().forceNetwork(vt::ForcedNetwork::Offline);
    run(nlohmann::json::object(), s);
    StaticDataHandler::instance().SelectedLevel = 1;
    e().prefs().setInt("totalcash", 0);
    Complete_Page& p = makePage();
    show(p);
    // Level 1 pays 50. Asserted before the click, because 100 proves a doubling only if the page
    // has paid once.
    ASSERT_EQ(cash(), 50);
    p.RewardForEarnDoubeCash();
    // The click either raises the loading overlay or, offline, the no-connection panel, never
    // both. Both must be gone again after the three seconds below.
    EXPECT_EQ(overlayShown(), !c.offline);
    EXPECT_EQ(AdsManager::adsManager->internetObj->activeSelf(), c.offline);
    advance(3);
    EXPECT_EQ(cash(), c.doubled ? 100 : 50);
    EXPECT_EQ(shown(p.scoretext), c.doubled ? "100" : "50");
    // An unpaid attempt keeps the button, so the player can try again; a paid one removes it, so
    // the same coins cannot be doubled twice.
    EXPECT_EQ(p.rewardBtn.activeSelf(), !c.doubled);
    EXPECT_EQ(p.doubleRewardHint.activeSelf(), c.doubled);
    EXPECT_FALSE(overlayShown()) << "the page is never left under the loading overlay";
    EXPECT_FALSE(AdsManager::adsManager->internetObj->activeSelf());
    // The flag must not stay set after the attempt, whichever way it ended.
    EXPECT_FALSE(GoogleAdsManager::Instance->isRewardedAd);
    EXPECT_FALSE(event("reward_earned", "Page_Respwan_In_Game"));
  }
}

TEST_F(CompletePageTest, TheRewardDialogPaysItsBonusAndABrokenBonusPaysTheBuiltInOne) {
  for (const char* bonus : {"1000", "250", "lots", "-300"}) {
    SCOPED_TRACE(bonus);
    restart();
    run({{"rewardCash", bonus}});
    StaticDataHandler::instance().SelectedLevel = 1;
    Complete_Page& p = makePage();
    // Hidden first, so that finding it active at the end shows that the reward path opened it.
    p.Completepage_.setActive(false);
    show(p);
    // "lots" and "-300" do not start with a digit and fall back to 1000. The cast matters because
    // std::isdigit is undefined for negative char values.
    const bool usable = std::isdigit(static_cast<unsigned char>(bonus[0]));
    const int pays = usable ? std::stoi(bonus) : 1000;
    EXPECT_EQ(shown(p.rewardCash), std::to_string(pays)) << "the page shows what the video pays";
    // The dialog comes with a delay of up to one second, so it is still hidden after the opening
    // frame.
    EXPECT_FALSE(p.rewardFrame.activeSelf());
    advance(1.0);
    EXPECT_TRUE(p.rewardFrame.activeSelf());
    p.RewardForEarnCash();
    advance(3);
    // The 50 coins for level 1 were paid on opening and the bonus is added to them: "250" ends at
    // 300, "lots" at 1050.
    EXPECT_EQ(cash(), 50 + pays);
    EXPECT_TRUE(p.cashHint.activeSelf());
    EXPECT_FALSE(p.rewardFrame.activeSelf());
    EXPECT_TRUE(p.Completepage_.activeSelf());
    EXPECT_FALSE(overlayShown());
  }
}

TEST_F(CompletePageTest, NoThanksShowsTheResultPanelAndTheDialogCanBeSwitchedOff) {
  run({{"rewardDialog", "false"}});
  Complete_Page& p = makePage();
  p.Completepage_.setActive(false);
  show(p);
  // Longer than the second the dialog needs when it is enabled, so a dialog that was merely late
  // would be noticed.
  advance(1.5);
  EXPECT_FALSE(p.rewardFrame.activeSelf());
  EXPECT_FALSE(p.Completepage_.activeSelf()) << "without the dialog the panel keeps the scene's visibility";
  p.rewardNoThanks();
  EXPECT_TRUE(p.Completepage_.activeSelf());
}

// Four completions at frequency 2 give two ads. 0, an empty value and a word give none, while -1
// behaves like 1.
TEST_F(CompletePageTest, TheResultInterstitialIsAskedForEveryNthCompletion) {
  struct Case {
    const char* frequency;
    int requests;
  } cases[] = {{"2", 2}, {"1", 4}, {"0", 0}, {"-1", 4}, {"", 0}, {"two", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("frequency '") + c.frequency + "'");
    restart();
    run({{"levelcompletionadfrequency", c.frequency}, {"interstitialOnLevelResult", "true"}});
    int* closed = countClosed();
    for (int i = 0; i < 4; ++i) {
      // A fresh page for each completion: the count has to outlive the page, or frequency 2 would
      // never be reached.
      Complete_Page& p = makePage();
      show(p);
      advance(0.6);
      advance(2);  // any interstitial shown closes by itself
      e().destroy(p.gameObject());
    }
    EXPECT_EQ(*closed, c.requests);
  }
}

// The second next() must do nothing, since the page stays alive until the scene changes and a
// double tap can reach it.
TEST_F(CompletePageTest, NextLeavesOnceForTheMenusLevelPage) {
  run();
  startLevel(3);
  Complete_Page& p = levelPage();
  show(p);
  p.next();
  p.next();
  // Page members are checked before time advances, because the scene change destroys the page and
  // leaves p dangling.
  EXPECT_TRUE(p.loaddingpage.activeSelf());
  EXPECT_TRUE(MenuScript::from_completepage);
  advance(0.2);
  EXPECT_EQ(e().scenes().activeScene(), "Menu");
  EXPECT_EQ(e().scenes().activeHandle(), 2) << "one load, not two";
  vt::SceneObject* levels = e().find("Canvas/Levelselectionpage");
  EXPECT_TRUE(levels && levels->activeInHierarchy()) << "the menu opens on the level page";
}

// Level 7 leads to 8 in a new InGame scene. Level 40 has no successor, so the selection stays at
// 40 and the menu opens instead.
TEST_F(CompletePageTest, DirectNextGoesOnToTheFollowingLevelButNotPastTheLast) {
  for (int level : {7, 40}) {
    SCOPED_TRACE(level);
    restart();
    run({{"directNxtLevel", "true"}});
    startLevel(level);
    StaticDataHandler& state = StaticDataHandler::instance();
    Complete_Page& p = levelPage();
    show(p);
    p.next();
    advance(0.2);
    EXPECT_EQ(state.SelectedLevel, level == 40 ? 40 : level + 1);
    if (level == 40) {
      EXPECT_TRUE(logged("level 40 was the last: back to the level page"));
    }
    EXPECT_EQ(e().scenes().activeScene(), level == 40 ? "Menu" : "InGame");
  }
}

TEST_F(CompletePageTest, HoldingTheBackKeyGoesHomeOnce) {
  run();
  startLevel(2);
  Complete_Page& p = levelPage();
  show(p);
  // No release is queued, so the key stays down through all later frames; temp going false is what
  // stops a second load.
  e().input().queueKey("escape", true);
  frames(1);
  EXPECT_FALSE(p.temp);
  EXPECT_TRUE(p.loaddingpage.activeSelf());
  advance(0.2);  // the page goes with its scene
  EXPECT_EQ(e().scenes().activeHandle(), 2) << "held for many frames, one load";
}

}  // namespace pages_test
