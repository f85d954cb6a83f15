// The level with the real car: physics, the vehicle and the chase camera, as the game runs them.
// These check what only a car with a body can show: the time-out freezes it, the jump camera's
// slow motion, and resets that leave it standing still where it belongs.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/vehicle_audio/vehicle_sound.h"
#include "real_car_fixture.h"
#include "engine/physics/components.h"
#include "engine/visuals/scene_visuals.h"
#include "engine/vehicle/driving_camera.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/level/Car_Manager.h"
#include "game/level/GameManager.h"
#include "game/level/Timer.h"

namespace {

TEST_F(RealCarTest, TheEngineFollowsTheSpeedTheTyresSquealInASlideAndAPausedCarIsQuiet) {
  start(2);
  auto& sound = *car().findChild("All Audio Sources")->getComponent<vt::VehicleSound>();
  e().runFrames(10);
  const float idle = sound.enginePitch();
  EXPECT_GT(idle, 0.6f) << "the engine idles before the start";
  EXPECT_LT(idle, 1.0f);
  ASSERT_TRUE(runUntil([&] { return controller().speed() > 45; }, 20));
  e().runFrames(5);
  EXPECT_GT(sound.enginePitch(), idle + 0.15f) << "revving with the speed";
  EXPECT_FALSE(sound.skidding());

  // The player yanks the handbrake at speed: the tyres squeal.
  controller().setAutopilot(false);
  controller().usePlayerControls = false;
  controller().setCommand(vt::DriveCommand{0, 0, 1, true});
  ASSERT_TRUE(runUntil([&] { return sound.skidding(); }, 1)) << "slide " << sound.slide();

  GameManager::instance->PauseBtn();
  e().runFrames(2);
  EXPECT_EQ(sound.enginePitch(), 0.0f) << "the pause stops the engine, and its sound";
  EXPECT_FALSE(sound.skidding());
}

TEST_F(RealCarTest, TimeOutFreezesTheCarUntilMoreTimeIsGranted) {
  start(2);
  ASSERT_TRUE(runUntil([] { return Timer::instance->canCount; }, 12));
  ASSERT_TRUE(runUntil([&] { return controller().speed() > 40; }, 10));
  Timer::instance->runningTimer = 0.01f;
  e().runFrames(2);
  ASSERT_TRUE(GameManager::instance->OutOfTimePage.activeSelf());
  const vt::Vec3 frozen = car().transform().position();
  e().advance(2);
  EXPECT_EQ(car().transform().position(), frozen);

  Timer::instance->GrantTime(60);
  e().advance(1);
  EXPECT_GT(vt::distance(car().transform().position(), frozen), 5.0f) << "the car drives on where it stood";
}

TEST_F(RealCarTest, JumpSlowMotionIsTheFixedCameraOnLevelsThreeAndFifteenAndTheChaseCameraElsewhere) {
  struct Case {
    int level;
    float timeScale;
    float cameraTurn;
  };
  for (Case c : {Case{3, 0.5f, 0}, Case{15, 0.5f, 0}, Case{4, 0.4f, -120}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    start(c.level);
    vt::SceneObject* fixedCam = e().findWithTag("TargetCam") ? e().findWithTag("TargetCam")->child(0) : nullptr;
    auto inJump = [&] { return Car_Manager::instance->jumpCamHndlz || (fixedCam && fixedCam->activeSelf()); };
    ASSERT_TRUE(runUntil(inJump, 150));
    e().runFrames(2);
    EXPECT_FLOAT_EQ(e().time().timeScale(), c.timeScale);
    auto* chase = e().findWithTag("MainCamera")->getComponent<vt::DrivingCamera>();
    EXPECT_FLOAT_EQ(chase->wantedTurnDegrees(), c.cameraTurn);
    vt::Camera* drawing = vt::activeCamera(e());
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->gameObject().name(), c.level == 4 ? "Main Camera" : "JumpCamera") << "the camera that draws the jump";
    ASSERT_TRUE(runUntil([&] { return !inJump(); }, 20)) << "the jump's exit ends it";
    e().runFrames(1);
    EXPECT_FLOAT_EQ(e().time().timeScale(), 1.0f);
    EXPECT_TRUE(Car_Manager::instance->gameObject().activeInHierarchy());
  }
}

TEST_F(RealCarTest, ResetPutsTheMovingCarOnItsRespawnPointStandingStill) {
  start(4);
  GameManager& gm = *GameManager::instance;
  ASSERT_TRUE(runUntil([&] { return controller().speed() > 30; }, 20));
  // Before any save point the car goes back to the start. The autopilot lets go first, as a
  // player would take their foot off, so the car is seen standing where it was put.
  controller().setAutopilot(false);
  gm.ResettingBtn();
  e().advance(1.5);
  vt::Vec3 startAt = gm.StartPosition->transform().position();
  EXPECT_LT(vt::distance(car().transform().position(), startAt), 1.0f);
  EXPECT_GT(uprightness(), 0.99f);
  EXPECT_LT(std::abs(controller().speed()), 1.0f);

  controller().setAutopilot(true);
  ASSERT_TRUE(runUntil([] { return Car_Manager::instance->lastSavePoint() == 1; }, 60));
  ASSERT_GT(controller().speed(), 30);
  controller().setAutopilot(false);
  gm.ResettingBtn();
  e().advance(1.5);
  vt::Vec3 respawn = gm.FirstRespawnpoint->transform().position();
  EXPECT_LT(vt::distance(car().transform().position(), respawn), 1.0f);
  EXPECT_LT(std::abs(controller().speed()), 1.0f);
  EXPECT_EQ(controller().wheelsOnGround(), 4);
}

TEST_F(RealCarTest, FreeModeResetRightsACarLyingOnItsRoof) {
  start(0, /*autopilot=*/false);
  e().advance(1);
  vt::Vec3 at = car().transform().position();
  controller().rigidBody()->setPose(at + vt::Vec3{0, 1.5f, 0}, vt::Quat::fromEuler({0, 30, 180}));
  e().advance(2);
  ASSERT_LT(uprightness(), -0.5f) << "the car lies on its roof";
  GameManager::instance->ResettingBtn();
  e().advance(2.5);
  EXPECT_GT(uprightness(), 0.99f);
  EXPECT_EQ(controller().wheelsOnGround(), 4);
}

}  // namespace
