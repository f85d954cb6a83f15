// The loading behaviours: the banners a loading page swaps while it covers the screen, the
// button loader and the intermediate loading scene.
#include "menus/menus_fixture.h"

#include "engine/services/remote_config.h"
#include "game/services/AdsManager.h"
#include "game/services/LoadingScript.h"
#include "game/state/StaticDataHandler.h"
#include "game/state/SceneLoader.h"

namespace vt::test {
namespace {

// Runs the loading behaviours inside the started game and watches their effects: a banner that
// appears or hides, a page that opens, a scene that becomes active. The fixture first waits for
// the remote configuration and gives the banners frames to load, so a missing rectangle means that
// the page did not ask for it.
class LoadingTest : public MenusTest {
 protected:
  void SetUp() override {
    MenusTest::SetUp();
    start("StartScene");
    frames(2);
    run->services->remoteConfig().waitForFetch();
    frames(40);  // the banners have loaded
  }
  bool rectangleShown() {
    // The rectangle is known by its size alone, 300 by 250; a hidden one does not count.
    for (const ads::BannerSnapshot& b : run->services->ads().snapshot().banners)
      if (b.size.width == 300 && b.size.height == 250 && b.visible) return true;
    return false;
  }
  SceneObject& loadingPage(bool inGame) {
    SceneObject& page = e().createObject("LoadingPage");
    // The page is switched off before the component is added, so isInGame is already set when a
    // test activates it.
    page.setActive(false);
    page.addComponent<LoadingScript>().isInGame = inGame;
    return page;
  }
};

TEST_F(LoadingTest, InALevelOnlyALaterStartOfLevelOneShowsTheRectangle) {
  struct Case {
    const char* isFirst;
    int level;
    bool shown;
  };
  // The rectangle needs both conditions: "false" with level 1 shows it, while changing either
  // value hides it.
  const Case cases[] = {{"true", 1, false}, {"false", 1, true}, {"false", 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("IsFirst ") + c.isFirst + ", level " + std::to_string(c.level));
    // The flag is stored as text, and it and the level are set before the page is activated.
    e().prefs().setString("IsFirst", c.isFirst);
    StaticDataHandler::instance().SelectedLevel = c.level;
    SceneObject& page = loadingPage(true);
    page.setActive(true);
    frames(2);
    EXPECT_EQ(rectangleShown(), c.shown);
    page.setActive(false);
    frames(2);
    EXPECT_FALSE(rectangleShown());
    e().destroy(page);
  }
}

TEST_F(LoadingTest, AMenuLoadingPageShowsTheRectangleWhileItIsUp) {
  SceneObject& page = loadingPage(false);
  page.setActive(true);
  frames(2);
  EXPECT_TRUE(rectangleShown());
  page.setActive(false);
  frames(2);
  EXPECT_FALSE(rectangleShown());
}

// The level scene's own loading pages carry the loading behaviour: a later start of level 1
// shows the rectangle banner while the level loads, and the own-apps bottom banner the menu
// brought up never stays over the driving.
TEST_F(LoadingTest, TheLevelsLoadingPageSwapsTheBanners) {
  e().prefs().setString("IsFirst", "false");
  e().prefs().setInt("Freemode", 0);
  StaticDataHandler::instance().SelectedLevel = 1;
  AdsManager::instance->ourAdBottomBanner.setActive(true);
  e().scenes().loadScene("InGame");
  frames(3);
  EXPECT_TRUE(rectangleShown());
  EXPECT_FALSE(AdsManager::instance->ourAdBottomBanner.activeSelf());
  frames(30 * 60);
  EXPECT_FALSE(rectangleShown());
  EXPECT_FALSE(AdsManager::instance->ourAdBottomBanner.activeSelf());
}

TEST_F(LoadingTest, AButtonLoaderOpensAPageOrLoadsAScene) {
  SceneObject& page = e().createObject("Page");
  page.setActive(false);
  SceneLoader& opener = e().createObject("Opener").addComponent<SceneLoader>();
  opener.isScene = false;
  opener.page = &page;
  // A scene name is given even in page mode, so the check on StartScene below proves that isScene
  // decides and not the name.
  opener.sceneName = "Menu";
  frames(1);
  opener.LoadScene();
  frames(3);
  EXPECT_TRUE(page.activeSelf());
  EXPECT_EQ(e().scenes().activeScene(), "StartScene");

  opener.isScene = true;
  opener.LoadScene();
  EXPECT_GT(untilScene("Menu", 0.2), 0);
}

TEST_F(LoadingTest, TheLoadingSceneLeadsOnToTheLevelAsGameScene) {
  // The test asks only for Loading; the move to Game_Scene has to come from that scene itself.
  e().scenes().switchNow("Loading");
  EXPECT_GT(untilScene("Game_Scene", 0.2), 0);
  EXPECT_EQ(logged("reached Loading"), 1);
}

}  // namespace
}  // namespace vt::test
