// The rating prompt: automatic requests through AdsManager.ShowRate against the remote switches,
// the run's counter and the stored "Rated" flag; the control's request; stars, rate and close.
#include <nlohmann/json.hpp>

#include "game/menus/RateUsScript.h"
#include "garage_fixture.h"
#include "services/game_services_fixture.h"

namespace vt::test {
namespace {

// Checks the rating prompt in a scene that holds nothing but its prefab, asking through policy()
// as the game does and through RateUsScript::instance as a control does. open() starts the
// services with the given remote values and loads that scene; ask() and shown() then tell which
// requests opened the prompt. The outcome depends on the remote values, the stored "Rated" number
// and the static counter RateUsScript::rated. Being static, the counter belongs to the process and
// not to a run, so tests that restart set it back to 1 themselves.
class RateUsTest : public GameServicesTest {
 protected:
  void SetUp() override {
    GameServicesTest::SetUp();
    RateUsScript::rated = 1;  // each run of the app starts the count again
  }
  void open(const nlohmann::json& remote = nlohmann::json::object()) {
    game::registerGameContent(e());
    run(remote);
    registerTestScene(e(), dataDir, "RateScene", R"({"objects": [{"prefab": "menus/rate_us.json", "name": "RateUs"}]})");
    e().scenes().loadScene("RateScene");
    frames(2);
    ASSERT_NE(RateUsScript::instance, nullptr);
  }
  // Also fails the test when panel and border are not switched together. It uses resolve() because
  // a hidden panel must still be found to be read.
  bool shown() {
    SceneObject* panel = e().resolve("RateUs/Panel");
    SceneObject* border = e().resolve("RateUs/Border");
    EXPECT_EQ(panel && panel->activeSelf(), border && border->activeSelf());
    return panel && panel->activeSelf();
  }
  // Reads the control's own switch, so the answer does not depend on whether the panel around it
  // is open.
  bool closeShown() { return e().resolve("RateUs/Panel/CloseBtn")->activeSelf(); }
  // Asks `times` automatic requests, closing the prompt after each; which ones opened it.
  std::vector<int> ask(int times) {
    std::vector<int> opened;
    // Requests count from 1, so the result reads directly against the frequency: with "3" the list
    // is 3 and 6.
    for (int i = 1; i <= times; ++i) {
      policy().ShowRate();
      if (shown()) opened.push_back(i);
      policy().HideRate();
    }
    return opened;
  }
};

TEST_F(RateUsTest, DefaultsOpenTheFirstRequestWithItsCloseControl) {
  open();
  policy().ShowRate();
  EXPECT_TRUE(shown());
  EXPECT_TRUE(closeShown());
  policy().HideRate();
  EXPECT_FALSE(shown());
}

TEST_F(RateUsTest, TheFrequencyPicksWhichRequestsOpenAndTheCounterCycles) {
  struct Case {
    std::string frequency;
    std::vector<int> opened;  // of six requests
    int counterAfter;
  };
  // Six requests are two full rounds of three or three rounds of two, so the counter ends at 1
  // either way. "-1" acts like "1", while "0" and "-4" open nothing.
  const std::vector<Case> cases = {
      {"1", {1, 2, 3, 4, 5, 6}, 1}, {"2", {2, 4, 6}, 1}, {"3", {3, 6}, 1},
      {"0", {}, 1},                 {"-1", {1, 2, 3, 4, 5, 6}, 1}, {"-4", {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("ratingFrequency " + c.frequency);
    restart();
    RateUsScript::rated = 1;
    open({{"ratingFrequency", c.frequency}});
    EXPECT_EQ(ask(6), c.opened);
    EXPECT_EQ(RateUsScript::rated, c.counterAfter);
  }
}

TEST_F(RateUsTest, WithFrequencyTwoTheCounterGoesOneTwoOneTwo) {
  open({{"ratingFrequency", "2"}});
  std::vector<int> counts;
  for (int i = 0; i < 4; ++i) {
    // The counter is noted before each request, so the list starts with the untouched 1. The
    // prompt is not closed in between: counting does not wait for that.
    counts.push_back(RateUsScript::rated);
    policy().ShowRate();
  }
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 1, 2}));
}

TEST_F(RateUsTest, AFrequencyThatIsNoNumberIgnoresTheRequestWithALogLine) {
  // The whole text has to be a number that fits: "2x" is not read as 2, nor "1.5" as 1.
  for (const char* bad : {"abc", "2x", " 2", "1.5", "99999999999"}) {
    SCOPED_TRACE(bad);
    restart();
    RateUsScript::rated = 1;
    open({{"ratingFrequency", bad}});
    policy().ShowRate();
    EXPECT_FALSE(shown());
    EXPECT_EQ(RateUsScript::rated, 1);
    EXPECT_TRUE(logged("is not a whole number; no rating prompt"));
  }
}

TEST_F(RateUsTest, RatedOrDisabledKeepsTheAutomaticPromptAwayButNotTheControls) {
  open();
  // Stored after the scene has loaded, so the flag has to be looked up at the request.
  e().prefs().setInt("Rated", 1);
  EXPECT_EQ(ask(3), std::vector<int>{});
  EXPECT_EQ(RateUsScript::rated, 1);  // with frequency 1 it cycles back at once, advancing all the same
  RateUsScript::instance->ShowRate(true);
  EXPECT_TRUE(shown());
  RateUsScript::instance->CloseRatePanel();

  // The text is compared strictly: "False" with a capital F still keeps the prompt away.
  for (const char* off : {"true", "False", ""}) {
    SCOPED_TRACE(off);
    restart();
    RateUsScript::rated = 1;
    open({{"disableRating", off}});
    EXPECT_EQ(ask(2), std::vector<int>{});
    EXPECT_EQ(RateUsScript::rated, 1);  // the counter does not advance
  }
}

TEST_F(RateUsTest, WithoutItsCloseSwitchThePromptOpensWithoutTheCloseControl) {
  open({{"ratingCloseBtn", "false"}});
  policy().ShowRate();
  EXPECT_TRUE(shown());
  EXPECT_FALSE(closeShown());
}

TEST_F(RateUsTest, TheThirdStarFillsThreeAndRatingOpensTheStorePage) {
  open();
  policy().ShowRate();
  RateUsScript& prompt = *RateUsScript::instance;
  // Choosing stars is what stores "Rated", before the store page is opened. Stars count from 1
  // here but from 0 in starsObjects, so star 3 fills entries 0, 1 and 2.
  prompt.AnimStars(3);
  EXPECT_EQ(e().prefs().getInt("Rated", 0), 1);
  EXPECT_TRUE(shown());  // stays open
  for (int i = 0; i < 5; ++i) {
    const Text* glyph = prompt.starsObjects[i]->getComponentInChildren<Text>();
    EXPECT_EQ(glyph->color.a, i < 3 ? prompt.star.a : prompt.whiteStar.a) << "star " << i + 1;
  }
  prompt.RateMyApp();
  EXPECT_FALSE(shown());
  ASSERT_FALSE(e().app().openedUrls().empty());
  // Compared with the configured address, so the test holds when that setting changes.
  EXPECT_EQ(e().app().openedUrls().back(), services->settings().getString("addresses.store_page"));
  prompt.CloseBtnAnalytics();
  EXPECT_EQ(e().analytics().customEvents().back(), "Rate_Close");
}

TEST_F(RateUsTest, WithNoPromptInTheSceneTheRequestDoesNothing) {
  // open() is not used here because it loads the prompt; without it the instance stays null and
  // both calls must cope with that.
  game::registerGameContent(e());
  run();
  ASSERT_EQ(RateUsScript::instance, nullptr);
  policy().ShowRate();
  policy().HideRate();
  EXPECT_EQ(RateUsScript::rated, 1);
}

}  // namespace
}  // namespace vt::test
