// The revive page: its price from the remote key (and prices that do not parse), the coins
// button, the coin revive that waits for the revive interstitial, the video revive along every
// path a video can take, giving up, and a second fall after a revive.
#include "game/pages/watchvid_Page.h"

#include "engine/audio/audio_system.h"
#include "game/pages/OutOfTime_Page.h"
#include "pages_fixture.h"

namespace pages_test {

// Tests the page in two ways: makePage loads it alone from its layout, while fallAfter drives a
// real level through the fall, so that the game manager's own page comes up and a revive has a car
// to move. Table tests call restart and then run for each case, because the remote values are
// given at run, and they store the coin balance before the page is shown. Time passes only through
// advance and frames, so each wait has to outlast the step it covers.
class RevivePageTest : public PagesTest {
 protected:
  watchvid_Page& makePage() { return page<watchvid_Page>("revive_page.json"); }
  // Level 30 (five save points), the car past save point `k`, fallen, the level's revive page up.
  watchvid_Page& fallAfter(int k) {
    startLevel(30);
    watchvid_Page& p = pageOf<watchvid_Page>(gm().WatchVid_Page);
    // This flag decides where the fall leads: with it set the revive page opens, without it the
    // failed page would.
    car().Savepoint_Checked(k) = true;
    car().startRoutine("FailThings");
    // The fall is handed to the page after 1.5 s, so 1.6 s lands just past it.
    advance(1.6);
    EXPECT_TRUE(p.gameObject().activeSelf());
    return p;
  }
  GameManager& gm() { return *GameManager::instance; }
  Car_Manager& car() { return *Car_Manager::instance; }
  // Save points and respawn points share their index, so a revive after fallAfter(3) is checked
  // with carAt(3). A respawn point that is gone counts as not being there.
  bool carAt(int respawn) {
    vt::SceneObject* point = gm().respawnPoint(respawn).get();
    return point && vt::distance(point->transform().position(), car().gameObject().transform().position()) < 0.01f;
  }
};

TEST_F(RevivePageTest, ThePriceComesFromTheRemoteKeyAndTheCoinsButtonOnlyWhenThePlayerCanPay) {
  // An empty price falls back to 100 silently; text, a negative, a fraction or a number too large
  // for an int also gives 100 but logs an exception. The "abc" case holds 99 coins to show that
  // the fallback price is still enforced, and 499 against 500 tests the limit from one coin below.
  struct Case {
    const char* price;
    int balance;
    int wantPrice;
    bool canPay;
    bool exception;
  } cases[] = {
      {"500", 499, 500, false, false}, {"500", 500, 500, true, false},  {"0", 0, 0, true, false},
      {"", 100, 100, true, false},     {"abc", 99, 100, false, true},   {"-5", 100, 100, true, true},
      {"99999999999", 100, 100, true, true}, {"12.5", 100, 100, true, true}, {"1", 1, 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("price '") + c.price + "'");
    restart();
    run({{"NoofCoinsToRevive", c.price}});
    e().prefs().setInt("totalcash", c.balance);
    watchvid_Page& p = makePage();
    p.gameObject().setActive(true);
    EXPECT_EQ(p.coinsToDeduct, c.wantPrice);
    EXPECT_EQ(p.coinsToDeductBtn->interactable, c.canPay);
    EXPECT_EQ(shown(p.coinsToDeductText), c.wantPrice == 1 ? "1 Coin" : std::to_string(c.wantPrice) + " Coins");
    EXPECT_EQ(shown(p.totalCoinsText), std::to_string(c.balance));
    EXPECT_EQ(logged("Exception"), c.exception);
    EXPECT_TRUE(p.frameObj.activeSelf());
    EXPECT_FALSE(p.rewardIntFrame.activeSelf()) << "no \"enableRewardedInterstitial\": the standard panel";
  }
}

TEST_F(RevivePageTest, ACoinReviveWaitsForTheReviveInterstitialThenPutsTheCarOnItsRespawnPoint) {
  for (bool interstitial : {true, false}) {
    SCOPED_TRACE(interstitial ? "with the revive interstitial" : "without it");
    restart();
    run({{"NoofCoinsToRevive", "500"}, {"showInterstitialOnRevive", interstitial ? "true" : "false"}});
    e().prefs().setInt("totalcash", 500);
    watchvid_Page& p = fallAfter(3);
    EXPECT_FALSE(car().temp);
    p.ReviveWithCoins();
    // The second press comes before any frame has run, so the page itself must refuse it.
    p.ReviveWithCoins();
    EXPECT_EQ(cash(), 0) << "paid once";
    EXPECT_EQ(shown(p.totalCoinsText), "0");
    frames(2);
    EXPECT_EQ(p.waitingpage.activeSelf(), !interstitial) << "the revive waits for the interstitial to close";
    // Without an interstitial the waiting page is already up, so no time needs to pass here.
    advance(interstitial ? 1.5 : 0);
    EXPECT_TRUE(p.waitingpage.activeSelf());
    EXPECT_FALSE(AdsManager::adsManager->intLoadingPage->activeSelf());
    advance(2.1);
    EXPECT_FALSE(p.gameObject().activeSelf());
    EXPECT_FALSE(p.waitingpage.activeSelf());
    EXPECT_TRUE(carAt(3));
    EXPECT_TRUE(car().temp) << "a later fall is handled again";
    EXPECT_TRUE(gm().resetbtn.activeSelf());
    EXPECT_TRUE(gm().Controls_UI.activeSelf());
    EXPECT_FALSE(event("reward_earned", "Page_Respwan_In_Game")) << "coins are no video";
  }
}

TEST_F(RevivePageTest, NotEnoughCoinsTakesNothing) {
  run({{"NoofCoinsToRevive", "500"}});
  e().prefs().setInt("totalcash", 499);
  watchvid_Page& p = fallAfter(2);
  p.ReviveWithCoins();
  // Longer than the 2.1 s a paid revive needs, so a revive wrongly started would have shown by
  // now.
  advance(3);
  EXPECT_EQ(cash(), 499);
  EXPECT_TRUE(p.gameObject().activeSelf());
  EXPECT_FALSE(p.waitingpage.activeSelf());
}

TEST_F(RevivePageTest, AVideoRevivesOnlyWhenItPays) {
  struct Case {
    const char* name;
    const char* knob;
    bool revived;
  } cases[] = {
      {"the video is watched", "", true},
      {"no video", "ads.rewarded.fill=0", false},
      {"the video fails to show", "ads.rewarded.show_error=broken", false},
      {"shown on the second try", "ads.rewarded.show_failures=1", true},
      {"closed before the reward", "ads.rewarded.reward=unearned", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    vt::ServiceSettings s = vt::test::testSettings();
    if (*c.knob) s.applyOverrides({c.knob});
    // show_error makes a show fail and show_failures limits how many do, so the retry case needs
    // both: the first try fails and the second plays.
    if (std::string(c.knob).find("show_failures") != std::string::npos) s.set("ads.rewarded.show_error", "once");
    run(nlohmann::json::object(), s);
    watchvid_Page& p = fallAfter(5);
    p.Watchvid_Btn();
    EXPECT_TRUE(overlayShown());
    advance(4.5);
    EXPECT_EQ(p.gameObject().activeSelf(), !c.revived);
    EXPECT_EQ(carAt(5), c.revived);
    EXPECT_EQ(event("reward_earned", "Page_Respwan_In_Game"), c.revived);
    EXPECT_FALSE(overlayShown());
    // The volume must read 0.5 however the video ended, including when none was shown.
    EXPECT_FLOAT_EQ(vt::globalVolume(e()), 0.5f);
  }
}

TEST_F(RevivePageTest, GivingUpShowsTheFailedPageAndASecondFallOffersTheReviveAgain) {
  run({{"showInterstitialOnRevive", "false"}});
  e().prefs().setInt("totalcash", 1000);
  watchvid_Page& p = fallAfter(4);
  p.ReviveWithCoins();
  advance(2.1);
  ASSERT_TRUE(carAt(4));
  // The save point is not marked again here, so the page can return only if the revive left the
  // flag set.
  car().startRoutine("FailThings");
  advance(1.6);
  EXPECT_TRUE(p.gameObject().activeSelf()) << "the save point is still remembered";
  p.closebtn();
  EXPECT_FALSE(p.gameObject().activeSelf());
  EXPECT_TRUE(gm().failpage.activeSelf());
}

TEST_F(RevivePageTest, TheReviveAndOutOfTimePagesClearEachOthersStatics) {
  run();
  watchvid_Page& revive = makePage();
  OutOfTime_Page& late = page<OutOfTime_Page>("out_of_time_page.json");
  revive.gameObject().setActive(true);
  EXPECT_EQ(watchvid_Page::insti, &revive);
  late.gameObject().setActive(true);
  EXPECT_EQ(OutOfTime_Page::insti, &late);
  EXPECT_EQ(watchvid_Page::insti, nullptr);
  // The page is still active, so it has to be switched off before showing it counts as a new
  // activation. The other page stays active throughout and still loses its static.
  revive.gameObject().setActive(false);
  revive.gameObject().setActive(true);
  EXPECT_EQ(OutOfTime_Page::insti, nullptr);
}

}  // namespace pages_test
