/*
 * Follows a level from its loading to the running clock, and checks how the car is reset, which
 * sky is set and which car is played. The level, mode and car are stored before the scene loads,
 * then engine time is advanced and the results are read from the game manager, the timer, the log
 * and the render settings. Times count from the scene load, so successive waits add up. Resets act
 * only on a car with a vehicle controller, which some tests add first.
 */
#include <cmath>

#include "engine/ui/widgets.h"
#include "game/state/CarChoice.h"
#include "level_fixture.h"

namespace level_test {
namespace {

TEST_F(LevelTest, FirstStartOfLevelOneShowsHelpAndWaitsForIt) {
  startLevel(1, false, "InGame", /*pastHelp=*/false);
  // Ten seconds is longer than a whole countdown, so the missing log line means the start is held
  // back, not merely slow.
  e().advance(10);
  EXPECT_TRUE(shown(gm().helpPage));
  // The flag is already stored while the help page is still open, so the next start skips the
  // page.
  EXPECT_EQ(e().prefs().getString("IsFirst", "true"), "false");
  EXPECT_FALSE(e().log().contains("after star count down"));
  EXPECT_FALSE(Timer::instance->canCount);

  gm().HelpClick();
  e().advance(0.1);
  EXPECT_FALSE(shown(gm().helpPage));
  EXPECT_TRUE(e().log().contains("after star count down"));

  // The next start of level 1 runs the countdown by itself.
  e().log().clearMemory();
  // The scene is switched directly because startLevel would write IsFirst itself. This way the
  // start depends on the value the game stored.
  ASSERT_TRUE(e().scenes().switchNow("InGame"));
  e().advance(2.75);
  EXPECT_FALSE(e().log().contains("after star count down"));
  e().advance(0.1);
  EXPECT_TRUE(e().log().contains("after star count down"));
  EXPECT_FALSE(shown(gm().helpPage));
}

TEST_F(LevelTest, LevelTwoWhileIsFirstStillTrueRunsTheCountdown) {
  startLevel(2, false, "InGame", /*pastHelp=*/false);
  e().advance(3);
  EXPECT_TRUE(e().log().contains("after star count down"));
  // Reading with the default "none" tells a key that was never written from one stored as "true".
  // Level 2 leaves it unwritten, so the help still waits for level 1.
  EXPECT_EQ(e().prefs().getString("IsFirst", "none"), "none");
}

TEST_F(LevelTest, CountdownPicturesAndTheClockRelease) {
  startLevel(4);
  struct Moment {
    double at;
    int picture;  // the countdown picture that has just appeared
  };
  const Moment moments[] = {{4.05, 0}, {5.3, 1}, {6.55, 2}, {7.8, 3}};
  double now = 0;
  for (const Moment& m : moments) {
    // Each picture is checked 0.05 s before and after its moment. For the second one, now is 4.1,
    // so this waits 1.15 s and stops at 5.25.
    e().advance(m.at - 0.05 - now);
    EXPECT_FALSE(gm().countdownImages[m.picture].activeSelf()) << "before " << m.at;
    e().advance(0.1);
    EXPECT_TRUE(gm().countdownImages[m.picture].activeSelf()) << "after " << m.at;
    now = m.at + 0.05;
  }
  // From 7.85 s this goes on to 8.75 s. By then the fifth picture is up, and the clock is released
  // between here and 8.85 s.
  e().advance(8.75 - now);
  EXPECT_FALSE(Timer::instance->canCount);
  EXPECT_TRUE(gm().countdownImages[4].activeSelf());
  EXPECT_FALSE(gm().MainCanvas->enabled());
  e().advance(0.1);
  EXPECT_TRUE(Timer::instance->canCount);
  EXPECT_FALSE(gm().countdownImages[4].activeSelf());
  EXPECT_TRUE(gm().MainCanvas->enabled());
  EXPECT_EQ(e().analytics().count("level_start"), 1u);
}

TEST_F(LevelTest, ResetPutsTheCarOnTheLastSavePointOrTheStart) {
  startAndSettle(40);
  giveController();
  ASSERT_NE(e().findWithTag("SavePoint5"), nullptr);
  vt::SceneObject* start = gm().StartPosition.get();
  carObject().transform().setPosition({50, 3, 50});
  gm().ResettingBtn();
  // With no save point passed, the reset goes back to the start position.
  EXPECT_LT(vt::distance(carObject().transform().position(), start->transform().position()), 1e-3f);

  // Save point 3 reached after save point 5: only flag 3 counts.
  touch(*e().findWithTag("SavePoint5"));
  touch(*e().findWithTag("SavePoint3"));
  EXPECT_EQ(car().lastSavePoint(), 3);
  // The point touched last wins, not the one with the highest number, so reaching point 3 clears
  // the flag of point 5.
  EXPECT_FALSE(car().Savepoint_Checked5);
  gm().ResettingBtn();
  vt::Vec3 respawn = gm().ThirdRespawnpoint->transform().position();
  EXPECT_LT(vt::distance(carObject().transform().position(), respawn), 1e-3f);
  // The event system is switched off by the reset and comes back about a second later.
  EXPECT_FALSE(gm().eventSystem->enabled());
  e().advance(1.05);
  EXPECT_TRUE(gm().eventSystem->enabled());
}

TEST_F(LevelTest, ResetInFreeModeLiftsTheCarAndRightsItOnlyWhenItLiesOver) {
  startAndSettle(1, /*freeMode=*/true);
  giveController();
  struct Case {
    float roll;
    bool righted;
  };
  // Rolls wrap at 360, so 330 is a lean of 30 degrees to the other side and must be left alone
  // just like 30.
  for (Case c : {Case{180, true}, Case{30, false}, Case{330, false}, Case{90, true}}) {
    vt::Quat lying = vt::Quat::fromEuler({0, 70, c.roll});
    carObject().transform().setPositionAndRotation({10, 2, 10}, lying);
    gm().Resetting_Car();
    vt::Transform& t = carObject().transform();
    // The car was put at height 2, so the reset lifts it by 5 whether or not it is also righted.
    EXPECT_NEAR(t.position().y, 7, 1e-3) << c.roll;
    // Righting clears the roll but keeps the heading of 70 degrees.
    vt::Quat expected = c.righted ? vt::Quat::fromEuler({0, 70, 0}) : lying;
    EXPECT_LT(vt::angleBetween(t.rotation(), expected), 0.1f) << c.roll;
  }
}

TEST_F(LevelTest, ResetWithoutAVehicleControllerDoesNothing) {
  startAndSettle(2);
  carObject().removeComponent(*carObject().getComponent<vt::VehicleController>());
  e().runFrames(1);
  carObject().transform().setPosition({50, 3, 50});
  gm().Resetting_Car();
  // The exact comparison shows that the car was neither sent back to the start nor lifted.
  EXPECT_EQ(carObject().transform().position(), (vt::Vec3{50, 3, 50}));
}

TEST_F(LevelTest, SkiesFollowTheLevelTable) {
  struct Case {
    int level;
    const char* sky;
    float ambient;
  };
  // Levels 5 and 11 share the night sky but differ in ambient light, so the light goes by level
  // and not by sky.
  for (Case c : {Case{5, "Night", 0.9f}, Case{11, "Night", 1.0f}, Case{21, "Default", 1.0f},
                 Case{14, "Day", 1.0f}, Case{13, "Dawn", 1.0f}}) {
    // The render settings belong to the fixture and outlast each start. Clearing them keeps the
    // sky of the previous case from passing for this one.
    render = {};
    startLevel(c.level);
    e().advance(0.1);
    EXPECT_EQ(render.skybox.name, c.sky) << c.level;
    EXPECT_FLOAT_EQ(render.ambientIntensity, c.ambient) << c.level;
    // The fog melts into the sky's horizon; a night sky dims the light under it.
    EXPECT_FLOAT_EQ(render.fogColor.b, render.skybox.horizon.b) << c.level;
    if (std::string(c.sky) == "Night") {
      EXPECT_LT(render.sunColor.r, 0.7f) << c.level;
    }
  }
}

TEST_F(LevelTest, CarChoiceMeansTheSameCarWhicheverGarageStoredIt) {
  // The menu garage counts cars from 1 and stores car 5 through the one rule; the showroom
  // stores index 4. Both play car 5, under the name each garage opens the level with.
  StaticDataHandler::instance().SelectedCar = CarChoice::fromCarNumber(5);
  // startLevel sets the level and the mode but not the car, so SelectedCar has to be set before
  // each start.
  startLevel(3, false, "Level_3");
  e().advance(2);
  EXPECT_EQ(carObject().name(), "Car5");
  StaticDataHandler::instance().SelectedCar = 4;
  startLevel(3, false, "InGame");
  e().advance(2);
  EXPECT_EQ(carObject().name(), "Car5");
}

TEST_F(LevelTest, MissingLevelOrCarIsLoggedAndTheLevelGoesOn) {
  StaticDataHandler::instance().SelectedCar = 99;
  startLevel(41);
  // Nine seconds covers the whole countdown, so the checks below show that the level really got
  // going on the fallback car, the first in the list.
  e().advance(9);
  EXPECT_TRUE(e().log().contains("level resource level41_ is missing"));
  EXPECT_TRUE(e().log().contains("no car at index 99"));
  ASSERT_NE(Car_Manager::instance, nullptr);
  EXPECT_EQ(carObject().name(), "Car1");
  EXPECT_FALSE(shown(gm().LoadingPage_));
  EXPECT_TRUE(Timer::instance->canCount);
}

}  // namespace
}  // namespace level_test
