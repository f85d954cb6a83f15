// The main menu: where it opens after another scene, the once-per-run update check with its
// version comparison, the exit page and the back key.
#include "menus_fixture.h"

#include "engine/services/remote_config.h"

namespace vt::test {
namespace {

// CompareVersions takes the remote version first and the installed one second, and answers in
// three ways, so text it can't read is kept apart from a version that is merely not newer.
TEST(VersionCheck, ComparesTwoToFourWholeNumbersFromTheLeft) {
  using V = MenuScript::VersionCheck;
  // Parts compare as numbers, not as text: in "1.10" against "1.9.9" the first parts tie and 10
  // beats 9. An empty part, a sign, a space, a letter, fewer than two or more than four parts, or
  // a number as large as 99999999999 makes the remote text Unreadable.
  const std::tuple<const char*, const char*, V> cases[] = {
      {"1.2.0", "1.1", V::Newer},          {"1.0.0", "1.0", V::Newer},  // a missing part is lower
      {"1.0", "1.0.0", V::NotNewer},       {"1.0.0", "1.0.0", V::NotNewer},
      {"1.10", "1.9.9", V::Newer},         {"2.0.0.1", "2.0.0", V::Newer},
      {"0.9.9", "1.0", V::NotNewer},       {"1", "1.0", V::Unreadable},
      {"1.2.3.4.5", "1.0", V::Unreadable}, {"1.a", "1.0", V::Unreadable},
      {"1..2", "1.0", V::Unreadable},      {" 1.2", "1.0", V::Unreadable},
      {"1.-2", "1.0", V::Unreadable},      {"99999999999.0", "1.0", V::Unreadable},
      {"v1.2", "1.0", V::Unreadable},      {"1.2.", "1.0", V::Unreadable},
  };
  for (const auto& [remote, installed, want] : cases)
    EXPECT_EQ(MenuScript::CompareVersions(remote, installed), want) << remote << " vs " << installed;
}

class MenuTest : public MenusTest {
 protected:
  // Passes through StartScene first, so the installed version is set and the remote values are
  // fetched before Menu loads and compares the two. Setting either after the switch would be too
  // late for the first visit's check. The package id is handed back unchanged.
  void openMenu(const nlohmann::json& remote = nlohmann::json::object(), const std::string& installed = "1.0.0") {
    start("StartScene", remote);
    e().app().setIdentity(installed, e().app().packageId());
    frames(2);
    run->services->remoteConfig().waitForFetch();
    frames(2);
    e().scenes().switchNow("Menu");
    frames(1);
  }
};

TEST_F(MenuTest, OpensOnTheMainPageWithTheCoinBalance) {
  openMenu();
  // The balance is stored with the menu already open, so the label has to pick up the new value
  // within the next frame.
  e().prefs().setInt("totalcash", 2500);
  frames(1);
  EXPECT_TRUE(active("Canvas/Menupage"));
  EXPECT_FALSE(active("Canvas/Levelselectionpage"));
  EXPECT_FALSE(active("Canvas/versionPage"));  // the default "1.0.0" is no newer than the app
  EXPECT_EQ(e().find("Canvas/CoinBalance/Amount")->getComponent<Text>()->shown(), "2500");
  ASSERT_TRUE(press("Canvas/Menupage/Playbtn"));
  EXPECT_TRUE(active("Canvas/ThemeSelectionPage"));
  EXPECT_FALSE(active("Canvas/Menupage"));
}

// No frame runs between a switch and its checks: the page is chosen, and the flags cleared, within
// switchNow itself.
TEST_F(MenuTest, TheFlagsOfTheSceneBeforeChooseThePageAndAreCleared) {
  openMenu();
  MenuScript::from_completepage = true;
  e().scenes().switchNow("Menu");
  EXPECT_TRUE(active("Canvas/Levelselectionpage"));
  EXPECT_FALSE(active("Canvas/Menupage"));
  EXPECT_FALSE(MenuScript::from_completepage);

  // With both flags set the mode page wins over the level page, and both are still cleared.
  MenuScript::from_completepage = MenuScript::to_theme_page = true;
  e().scenes().switchNow("Menu");
  EXPECT_TRUE(active("Canvas/ThemeSelectionPage"));
  EXPECT_FALSE(active("Canvas/Levelselectionpage"));
  EXPECT_FALSE(active("Canvas/Menupage"));
  EXPECT_FALSE(MenuScript::from_completepage || MenuScript::to_theme_page);

  // Neither flag was set again, so a flag left over from the switch before would show here as the
  // wrong page.
  e().scenes().switchNow("Menu");
  EXPECT_TRUE(active("Canvas/Menupage"));
}

TEST_F(MenuTest, ANewerVersionOpensTheUpdatePageOnTheFirstVisitOnly) {
  openMenu({{"currentAppVersion", "1.2.0"}}, "1.1");
  EXPECT_TRUE(active("Canvas/versionPage"));
  ASSERT_TRUE(press("Canvas/versionPage/LaterBtn"));
  EXPECT_FALSE(active("Canvas/versionPage"));
  EXPECT_TRUE(analyticsHas("Version_page_close"));
  // Same run, same remote 1.2.0 and installed 1.1: the page stays away because the check was
  // already made, not because the versions changed.
  e().scenes().switchNow("Menu");
  frames(1);
  EXPECT_FALSE(active("Canvas/versionPage"));
}

TEST_F(MenuTest, UpdateOpensTheStorePage) {
  // The first two parts tie and the installed "1.0" has no third, so "1.0.0" counts as newer and
  // the page opens.
  openMenu({{"currentAppVersion", "1.0.0"}}, "1.0");
  ASSERT_TRUE(active("Canvas/versionPage"));
  ASSERT_TRUE(press("Canvas/versionPage/UpdateBtn"));
  EXPECT_FALSE(active("Canvas/versionPage"));
  ASSERT_EQ(e().app().openedUrls().size(), 1u);
  EXPECT_NE(e().app().openedUrls()[0].find(e().app().packageId()), std::string::npos);
}

TEST_F(MenuTest, AVersionThatDoesNotParseShowsNoUpdatePageAndLogsOneLine) {
  openMenu({{"currentAppVersion", "2.0-beta"}}, "1.0.0");
  EXPECT_FALSE(active("Canvas/versionPage"));
  int lines = 0;
  // Looks for a part of the line, where logged() matches whole lines only; each line that has it
  // adds 1.
  for (const std::string& l : e().log().lines()) lines += l.find("is not a version number") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(MenuTest, HoldingBackOpensTheExitPageInEveryFrameAndStayCloses) {
  openMenu();
  // Empties the remembered log, so the count below covers just the frames with the key held.
  e().log().clearMemory();
  e().input().queueKey("escape", true);
  frames(3);
  e().input().queueKey("escape", false);
  frames(1);
  // One line for each of the three held frames, and none for the frame after the release.
  EXPECT_EQ(logged("exit_Btn"), 3);
  EXPECT_TRUE(active("Canvas/exitPage"));
  ASSERT_TRUE(press("Canvas/exitPage/StayBtn"));
  EXPECT_TRUE(active("Canvas/Menupage"));
  ASSERT_TRUE(press("Canvas/Menupage/exitbtn"));
  ASSERT_TRUE(press("Canvas/exitPage/QuitBtn"));
  EXPECT_TRUE(e().app().quitRequested());
}

TEST_F(MenuTest, BackOnTheModeAndLevelPagesStepsBack) {
  openMenu();
  ASSERT_TRUE(press("Canvas/Menupage/Playbtn"));
  ASSERT_TRUE(press("Canvas/ThemeSelectionPage/CareerBtn"));
  frames(1);
  // Each step back is a press of its own, with a release between: the first leads from the level
  // page to the mode page, the second on to the main page.
  e().input().queueKey("escape", true);
  frames(1);
  EXPECT_TRUE(active("Canvas/ThemeSelectionPage"));
  e().input().queueKey("escape", false);
  frames(1);
  e().input().queueKey("escape", true);
  frames(1);
  EXPECT_TRUE(active("Canvas/Menupage"));
  EXPECT_FALSE(active("Canvas/exitPage"));  // a back that left a page opens no exit page
}

TEST_F(MenuTest, BackLeavesTheSettingsPage) {
  openMenu();
  ASSERT_TRUE(press("Canvas/Menupage/settingsbtn"));
  EXPECT_TRUE(e().find("Canvas/setingspage"));
  e().input().queueKey("escape", true);
  // The key stays down for two frames, and the exit page must still be closed at the end, though a
  // key held on the main page opens it.
  frames(2);
  EXPECT_TRUE(active("Canvas/Menupage"));
  EXPECT_FALSE(active("Canvas/setingspage"));
  EXPECT_FALSE(active("Canvas/exitPage"));
}

TEST_F(MenuTest, StoreLinksOpenThroughTheSafeOpener) {
  openMenu();
  ASSERT_TRUE(press("Canvas/Menupage/morebtn"));
  ASSERT_TRUE(press("Canvas/Menupage/rateusbtn"));
  ASSERT_EQ(e().app().openedUrls().size(), 2u);
  EXPECT_EQ(logged("rateus"), 1);
}

// The main menu is where our own apps' promotions show: the full-screen slot on the first visit
// of a run, the banner slot while the page is up (each still behind its remote switch and its
// rotation; here the creatives are broken, so each slot says so and shows nothing).
TEST_F(MenuTest, TheMainMenuAsksForOurAppsInterstitialOnceARunAndTheBannerEachVisit) {
  // The prior key names an app, whose creative is then looked up under that name for the
  // interstitial and under the name plus "Banner" for the banner.
  const nlohmann::json remote = {{"interstitialOurApp", "true"}, {"priorApp", "Alpha"}, {"Alpha", "no-link"},
                                 {"bannerOurApp", "true"}, {"priorBannerApp", "Beta"}, {"BetaBanner", "no-link"}};
  start("StartScene", remote);
  frames(2);
  run->services->remoteConfig().waitForFetch();
  frames(2);
  e().scenes().switchNow("Menu");
  e().advance(2.5);
  EXPECT_EQ(logged("0000000000 ShowOurInterstitial"), 1);
  EXPECT_EQ(logged("promotion Interstitial: the creative of Alpha has no \"$\" between picture and link; nothing shown"), 1);
  EXPECT_EQ(logged("promotion Banner: the creative of Beta has no \"$\" between picture and link; nothing shown"), 1);
  // The log is not cleared between the visits, so the counts add up: the interstitial stays at 1
  // while the banner's line goes from 1 to 2.
  e().scenes().switchNow("Menu");
  e().advance(2.5);
  EXPECT_EQ(logged("0000000000 ShowOurInterstitial"), 1) << "once a run";
  EXPECT_EQ(logged("promotion Banner: the creative of Beta has no \"$\" between picture and link; nothing shown"), 2);
}

}  // namespace
}  // namespace vt::test
