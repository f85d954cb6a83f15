// The level failed page: the failure count, the time, the skip offer by the remote rules
// (including rules that do not parse), the skip video, the result interstitial, leaving.
#include "game/pages/Failed_Page.h"

#include "game/pages/SkipLevelList.h"
#include "pages_fixture.h"

namespace pages_test {

// Covers what a lost level does: opening the page counts the failure and then decides between the
// skip offer and the plain failed panel. That decision joins saved state (selected level, unlocked
// count, failures, save point passes) with remote rules that rules() writes as JSON, so tests set
// all of it before show(). Bare pages from makePage() serve the offer, the time and the ads, while
// levelPage() needs startLevel() and serves the roads that end in another scene.
class FailedPageTest : public PagesTest {
 protected:
  Failed_Page& makePage() { return page<Failed_Page>("failed_page.json"); }
  // The level's own failed page, once startLevel() has run.
  Failed_Page& levelPage() { return pageOf<Failed_Page>(GameManager::instance->failpage); }
  void show(Failed_Page& p) {
    p.gameObject().setActive(true);
    frames(1);
  }
  // Entries run from level 1 without gaps, all with the same thresholds. The counts are written as
  // strings, as the remote value carries them, which lets a test pass "three" or "-1". rules(1)
  // gives one item with level "1", playTimes "3" and saveTimes "1".
  static std::string rules(int entries, const char* playTimes = "3", const char* saveTimes = "1") {
    nlohmann::json items = nlohmann::json::array();
    for (int k = 1; k <= entries; ++k)
      items.push_back({{"level", std::to_string(k)}, {"playTimes", playTimes}, {"saveTimes", saveTimes}});
    return nlohmann::json{{"Items", items}}.dump();
  }
};

// The offer needs a readable rule for the level, the newest unlocked level, enough failures and
// enough save point passes. When one of these is missing the failed panel must come up instead, or
// the player would face an empty page.
TEST_F(FailedPageTest, TheSkipIsOfferedOnTheNewestLevelOnceItsThresholdsAreMet) {
  struct Case {
    const char* name;
    std::string rules;
    int level, unlocked, failuresBefore, savePointPasses;
    bool offered;
  } cases[] = {
      {"no rules (the default)", "", 3, 3, 5, 5, false},
      {"the third failure after save point 1", rules(40), 3, 3, 2, 1, true},
      {"the second failure", rules(40), 3, 3, 1, 1, false},
      {"save point 1 never reached", rules(40), 3, 3, 2, 0, false},
      {"a replay of an older level", rules(40), 3, 5, 9, 9, false},
      {"more entries than levels", rules(41), 3, 3, 9, 9, false},
      {"no entry for the level", rules(2), 5, 5, 9, 9, false},
      {"broken JSON", "{\"Items\": [", 3, 3, 9, 9, false},
      {"a count that is not a number", rules(40, "three"), 3, 3, 9, 9, false},
      {"a negative count", rules(40, "-1"), 3, 3, 9, 9, false},
      {"a count beyond 32 bits", rules(40, "99999999999"), 3, 3, 9, 9, false},
      {"not an object", "[1, 2]", 3, 3, 9, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    run({{"levelSkipObj", c.rules}});
    StaticDataHandler& state = StaticDataHandler::instance();
    state.SelectedLevel = c.level;
    state.SetUnlockedLevels(c.unlocked);
    // One less than the threshold is enough, because opening the page adds the current failure: 2
    // before plus this one reaches the 3 of rules(40), while 1 before gives 2 and no offer.
    for (int i = 0; i < c.failuresBefore; ++i) state.SetLevelFailedTimes();
    for (int i = 0; i < c.savePointPasses; ++i) state.SetSavePoint(1);
    Failed_Page& p = makePage();
    show(p);
    EXPECT_EQ(state.GetLevelFailedTimes(), c.failuresBefore + 1) << "the failure is counted";
    // The two frames exclude each other, so a broken rule must not show both or neither.
    EXPECT_EQ(p.savemeFrame.activeSelf(), c.offered);
    EXPECT_EQ(p.failedFrame.activeSelf(), !c.offered) << "the page works either way";
    EXPECT_TRUE(event("level_failed", "Level_" + std::to_string(c.level)));
  }
}

// The fraction is cut off here, where the complete page rounds: 120 - 61.1 = 58.9 shows 58, not
// 59. With granted time, 120 + 300 - 290.5 = 129.5 gives 129.
TEST_F(FailedPageTest, TheTimeSpentIsTruncated) {
  EXPECT_EQ(Failed_Page::secondsSpent(120, 61.1f, 0), 58);
  EXPECT_EQ(Failed_Page::secondsSpent(120, 290.5f, 300), 129);
  run();
  Timer& t = e().createObject("Timer").addComponent<Timer>();
  t.canCount = false;
  t.LevelTime = 120;
  t.runningTimer = 61.1f;
  Failed_Page& p = makePage();
  show(p);
  EXPECT_EQ(shown(p.timespentTxt), "58 Sec");
}

TEST_F(FailedPageTest, AWatchedSkipVideoUnlocksTheNextLevelAndLeaves) {
  // One failure and no save point pass are enough under these rules, so the first opening already
  // makes the offer.
  run({{"levelSkipObj", rules(40, "1", "0")}});
  startLevel(3);
  StaticDataHandler& state = StaticDataHandler::instance();
  // The offer is for the newest level only, so the unlocked count has to equal the level just
  // started.
  state.SetUnlockedLevels(3);
  Failed_Page& p = levelPage();
  show(p);
  ASSERT_TRUE(p.savemeFrame.activeSelf());
  p.RewardForEarnSkipLevel();
  EXPECT_TRUE(overlayShown());
  advance(3);
  // A skip moves both counters to level 3 + 1, as finishing the level would.
  EXPECT_EQ(state.GetUnlockedLevels(), 4);
  EXPECT_EQ(state.GetLevelsPlayed(), 4);
  EXPECT_TRUE(event("level_skip", "level_3"));
  EXPECT_FALSE(overlayShown());
  // The scene changes shortly after the reward, so p must not be used from here on.
  advance(0.2);
  EXPECT_EQ(e().scenes().activeScene(), "Menu");
  vt::SceneObject* levels = e().find("Canvas/Levelselectionpage");
  EXPECT_TRUE(levels && levels->activeInHierarchy()) << "the menu opens on the level page";
}

// No video, a video closed early and one that fails to show must all end alike: nothing unlocked,
// no overlay left, and the offer still there to retry or decline.
TEST_F(FailedPageTest, ASkipVideoThatDoesNotPayLeavesTheOfferOpen) {
  for (const char* knob : {"ads.rewarded.fill=0", "ads.rewarded.reward=unearned", "ads.rewarded.show_error=x"}) {
    SCOPED_TRACE(knob);
    restart();
    vt::ServiceSettings s = vt::test::testSettings();
    s.applyOverrides({knob});
    run({{"levelSkipObj", rules(40, "1", "0")}}, s);
    StaticDataHandler::instance().SelectedLevel = 3;
    StaticDataHandler::instance().SetUnlockedLevels(3);
    Failed_Page& p = makePage();
    show(p);
    p.RewardForEarnSkipLevel();
    advance(3);
    EXPECT_EQ(StaticDataHandler::instance().GetUnlockedLevels(), 3);
    EXPECT_TRUE(p.savemeFrame.activeSelf());
    EXPECT_FALSE(overlayShown());
    // Declining is the way on from an unpaid offer; it swaps the offer for the failed panel.
    p.rewardNoThanks();
    EXPECT_TRUE(p.failedFrame.activeSelf());
    EXPECT_FALSE(p.savemeFrame.activeSelf());
  }
}

// Failures 1 to 4 use separate pages, so the count that picks every second one is kept outside the
// page.
TEST_F(FailedPageTest, TheResultInterstitialComesOneSecondAfterEverySecondFailure) {
  run({{"interstitialOnLevelResult", "true"}});
  int* closed = countClosed();
  for (int i = 1; i <= 4; ++i) {
    Failed_Page& p = makePage();
    show(p);
    advance(0.9);
    // Integer division gives the ads closed by earlier failures: 0, 0, 1, 1 for i = 1 to 4. After
    // the longer wait, i / 2 gives 0, 1, 1, 2.
    EXPECT_EQ(*closed, (i - 1) / 2) << "not before a second has passed";
    advance(2.2);
    EXPECT_EQ(*closed, i / 2);
    e().destroy(p.gameObject());
  }
}

TEST_F(FailedPageTest, RetryReloadsTheLevelAndTheBackKeyGoesHomeOnce) {
  run();
  startLevel(2);
  Failed_Page& p = levelPage();
  show(p);
  e().input().queueKey("escape", true);
  frames(4);
  // Released before the second half, or the held key would send the next failed page home before
  // Retry() is tried.
  e().input().queueKey("escape", false);
  advance(0.2);
  // Checked before the next startLevel(), which loads a scene of its own and raises the handle.
  EXPECT_EQ(e().scenes().activeHandle(), 2) << "held for several frames, one load";
  EXPECT_EQ(e().scenes().activeScene(), "Menu");
  startLevel(2);
  // The first page went with its scene, so the new level's page has to be fetched again.
  Failed_Page& again = levelPage();
  show(again);
  again.Retry();
  EXPECT_TRUE(again.loadingObj.activeSelf());
  advance(0.2);
  EXPECT_EQ(e().scenes().activeScene(), "InGame");
  EXPECT_EQ(StaticDataHandler::instance().SelectedLevel, 2);
}

// The shipped page's "FailedFrame" is its failedFrame, and it has no separate video panel
// ("Watchvid_page" is left unset): the buttons must cope with that.
TEST_F(FailedPageTest, TheSubPanelButtonsShowTheFailedPanelAndResetTheTimeScale) {
  run();
  Failed_Page& p = makePage();
  show(p);
  // Hidden first, so that closebtn() has something to bring back.
  p.failedFrame.setActive(false);
  p.closebtn();
  EXPECT_TRUE(p.failedFrame.activeSelf());
  // The unset reference tests false; Watchvid_Btn() below must therefore run without touching that
  // panel.
  EXPECT_FALSE(p.Watchvid_page);
  // Any scale other than 1 would do: it shows that the button restores normal speed and does not
  // just leave it alone.
  e().time().setTimeScale(0.5f);
  p.Watchvid_Btn();
  EXPECT_EQ(e().time().timeScale(), 1.0f);
  EXPECT_TRUE(p.failedFrame.activeSelf());
}

}  // namespace pages_test
