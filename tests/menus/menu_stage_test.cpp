// The 3D stage behind the main menu: the player's car on a stage of the world the player is
// at, none of it built headless, and the look it sets given back when the menu goes, without
// undoing a graphics setting the player changed meanwhile.
#include "engine/visuals/scene_visuals.h"
#include "game/menus/GarageKeys.h"
#include "menus_fixture.h"

namespace vt::test {
namespace {

class MenuStageTest : public MenusTest {
 protected:
  SceneObject* stage() { return e().find("MenuStage"); }
};

TEST_F(MenuStageTest, HeadlessRunsBuildNothingOfIt) {
  start("Menu");
  frames(2);
  ASSERT_NE(stage(), nullptr);
  EXPECT_EQ(stage()->childCount(), 0u);
}

TEST_F(MenuStageTest, ShowsThePlayersCarInTheirWorldAndGivesTheLookBack) {
  start("StartScene");
  RenderSettings* rs = e().service<RenderSettings>();
  ASSERT_NE(rs, nullptr);
  rs->drawable = true;
  e().prefs().setInt("LevelsUnlocked_Mode_1Theme_1", 25);
  e().prefs().setInt(GarageKeys::kSelectedCarIndex, 6);
  const std::string skyBefore = rs->skybox.name;
  e().scenes().switchNow("Menu");
  frames(2);
  ASSERT_NE(stage(), nullptr);
  EXPECT_NE(e().find("MenuStage/StageTurntable/ShowroomCar7"), nullptr) << "the player's own car";
  EXPECT_EQ(rs->skybox.name, "MenuDesert") << "level 25 is in the desert";
  EXPECT_LT(rs->sceneScale, 1.0f);
  EXPECT_GT(rs->sceneEvery, 1);
  // The player turns the graphics up in the menu's settings, then leaves the menu.
  rs->quality = GraphicsQuality::High;
  e().scenes().switchNow("StartScene");
  frames(2);
  EXPECT_EQ(rs->quality, GraphicsQuality::High) << "the player's change stays";
  EXPECT_EQ(rs->skybox.name, skyBefore);
  EXPECT_EQ(rs->sceneScale, 1.0f) << "the next scene is drawn full size";
  EXPECT_EQ(rs->sceneEvery, 1);
}

}  // namespace
}  // namespace vt::test
