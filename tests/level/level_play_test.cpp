// The level tried as a new player would: controls that wait for the clock, cameras that keep the
// car in the picture (through every fixed-camera jump, on the free track, after a reset), the
// remote controls layout, and one meaning for the chosen car wherever the level is opened from.
#include <gtest/gtest.h>

#include <filesystem>
#include <cmath>
#include <fstream>

#include "camera_view.h"
#include "engine/vehicle/driving_camera.h"
#include "engine/controls/touch_controls.h"
#include "game/level/GameManager.h"
#include "game/level/Timer.h"
#include "game/state/StaticDataHandler.h"
#include "real_car_fixture.h"

namespace {

using level_test::seenByDrawingCamera;

// Close enough that the car is more than a speck: at 60 degrees it spans a tenth of the picture.
constexpr float kFramedWithin = 35;

// How far the car has gone along the ground (settling on its springs is not driving).
float drivenFrom(vt::Vec3 from) {
  const vt::Vec3 at = Car_Manager::instance->gameObject().transform().position();
  return std::hypot(at.x - from.x, at.z - from.z);
}

vt::Vec3 carCentre() { return Car_Manager::instance->gameObject().transform().position() + vt::Vec3{0, 0.7f, 0}; }

class LevelPlayTest : public RealCarTest {
 protected:
  // A data folder whose remote configuration was fetched and activated in an earlier run.
  std::string dataFolderWithRemoteValues(const std::string& activeJson) {
    std::string dataDir = scratchDir();
    std::ofstream(dataDir + "/remote_config.json")
        << R"({"fetched": )" << activeJson << R"(, "active": )" << activeJson
        << R"(, "hasFetched": true, "fetchTime": 1, "throttledUntil": 0})";
    return dataDir;
  }
  vt::TouchDrivingControls& touchControls() {
    return *GameManager::instance->touchControls->getComponent<vt::TouchDrivingControls>();
  }
  double clock() const { return run->engine->time().time(); }
};

TEST_F(LevelPlayTest, KeysDoNotMoveTheCarBehindTheHelpPageOrDuringTheCountdown) {
  // A fresh profile on level 1 holds Up from the start: nothing moves until Play and the countdown.
  start(1, /*autopilot=*/false, /*pastHelp=*/false);
  const vt::Vec3 parked = car().transform().position();
  e().input().queueKey("up", true);
  runUntil([] { return false; }, 6);
  ASSERT_TRUE(GameManager::instance->helpPage.activeSelf());
  EXPECT_LT(drivenFrom(parked), 0.3f) << "driven behind the help page";
  GameManager::instance->HelpClick();
  const double pressed = clock();
  ASSERT_TRUE(runUntil([] { return Timer::instance->canCount; }, 10));
  EXPECT_GT(clock() - pressed, 5.5) << "the countdown runs its whole length";
  EXPECT_LT(drivenFrom(parked), 0.3f) << "driven during the countdown";
  runUntil([] { return false; }, 2);
  EXPECT_GT(drivenFrom(parked), 3.0f) << "the held key drives once the clock runs";

  // Level 2: the same hold waits for the release at 8.8 s.
  start(2, false);
  const vt::Vec3 start2 = car().transform().position();
  e().input().queueKey("up", true);
  runUntil([&] { return clock() > 8.7; }, 10);
  EXPECT_LT(drivenFrom(start2), 0.3f);
  runUntil([&] { return clock() > 10.5; }, 3);
  EXPECT_GT(drivenFrom(start2), 3.0f);
}

TEST_F(LevelPlayTest, AFirstStartOfFreeModeDrivesAtOnce) {
  // Free mode has no countdown, and the career's help page (which speaks of the clock) waits for
  // level 1: a held key drives from the start.
  start(0, /*autopilot=*/false, /*pastHelp=*/false);
  const vt::Vec3 parked = car().transform().position();
  e().input().queueKey("up", true);
  runUntil([] { return false; }, 3);
  EXPECT_FALSE(GameManager::instance->helpPage.activeSelf());
  EXPECT_GT(drivenFrom(parked), 3.0f);
}

TEST_F(LevelPlayTest, EveryFixedCameraJumpOfLevelFifteenFramesTheCar) {
  start(15);
  const size_t jumps = e().findAllWithTag("JumpCamTrig").size();
  ASSERT_EQ(jumps, 6u);
  auto fixedCamera = [&]() -> vt::SceneObject* {
    for (vt::SceneObject* holder : e().findAllWithTag("TargetCam"))
      if (holder->child(0) && holder->child(0)->activeSelf()) return holder->child(0);
    return nullptr;
  };
  size_t seen = 0;
  bool inJump = false;
  ASSERT_TRUE(runUntil([&] {
    vt::SceneObject* cam = fixedCamera();
    if (cam && !inJump) ++seen;
    inJump = cam != nullptr;
    if (cam) {
      auto s = seenByDrawingCamera(e(), carCentre());
      EXPECT_EQ(s.camera, "JumpCamera") << "jump " << seen;
      EXPECT_TRUE(s.inside) << "jump " << seen << ": the car is out of the picture";
      EXPECT_LT(s.distance, kFramedWithin) << "jump " << seen << ": the car is a speck";
    }
    return Car_Manager::instance->finalPositionReached;
  }, 400));
  EXPECT_EQ(seen, jumps) << "each jump switches its own viewpoint on";
}

TEST_F(LevelPlayTest, TheFreeTrackCameraFollowsTheCarAllTheWay) {
  start(0);
  int frame = 0, checked = 0;
  ASSERT_TRUE(runUntil([&] {
    if (++frame % 15 == 0) {
      auto s = seenByDrawingCamera(e(), carCentre());
      EXPECT_TRUE(s.inside && s.distance < kFramedWithin)
          << "at " << clock() << " s the " << s.camera << " lost the car (" << s.distance << " m)";
      ++checked;
    }
    return Car_Manager::instance->finalPositionReached || ::testing::Test::HasFailure();
  }, 400));
  EXPECT_FALSE(HasFailure());
  EXPECT_GT(checked, 20);
}

TEST_F(LevelPlayTest, AResetPutsTheChaseCameraBehindTheCarAtOnce) {
  start(2);
  ASSERT_TRUE(runUntil([&] { return clock() > 16; }, 20));
  GameManager::instance->ResettingBtn();
  auto* chase = e().findWithTag("MainCamera")->getComponent<vt::DrivingCamera>();
  const float wanted = std::hypot(chase->distance, chase->height);
  for (int f = 0; f < 40; ++f) {
    e().frame(vt::Time::kFixedFrame);
    const vt::Vec3 cam = chase->gameObject().transform().position();
    const vt::Vec3 behind = car().transform().position() - car().transform().rotation().forward() * chase->distance;
    EXPECT_NEAR(vt::distance(cam, car().transform().position()), wanted, 0.6f) << "frame " << f;
    EXPECT_LT(vt::distance({cam.x, 0, cam.z}, {behind.x, 0, behind.z}), 1.0f) << "frame " << f;
  }
}

TEST_F(LevelPlayTest, AResetInTheMiddleOfAFixedCameraJumpGivesThePictureBackToTheChaseCamera) {
  start(15);
  ASSERT_TRUE(runUntil([&] { return seenByDrawingCamera(e(), carCentre()).camera == "JumpCamera"; }, 60));
  GameManager::instance->ResettingBtn();
  e().frame(vt::Time::kFixedFrame);
  auto s = seenByDrawingCamera(e(), carCentre());
  EXPECT_EQ(s.camera, "Main Camera");
  EXPECT_TRUE(s.inside && s.distance < kFramedWithin);
}

TEST_F(LevelPlayTest, ControlsFlagKeptFromTheLastRunReachesTheControls) {
  start(2, true, true, dataFolderWithRemoteValues(R"({"controlsflag": "steer_left"})"));
  ASSERT_TRUE(runUntil([] { return Timer::instance->canCount; }, 10));
  EXPECT_EQ(touchControls().controlsFlag, "steer_left");
  EXPECT_TRUE(touchControls().wheelOnLeft());
}

TEST_F(LevelPlayTest, AnUnknownControlsFlagKeepsTheDefaultLayoutWithOneLogLine) {
  start(2, true, true, dataFolderWithRemoteValues(R"({"controlsflag": "upside_down"})"));
  ASSERT_TRUE(runUntil([] { return Timer::instance->canCount; }, 10));
  runUntil([] { return false; }, 1);
  EXPECT_EQ(touchControls().controlsFlag, vt::TouchDrivingControls::kDefaultControlsFlag);
  EXPECT_EQ(e().log().count("controlsflag \"upside_down\" is not a known layout"), 1u);
}

TEST_F(LevelPlayTest, OneCarIndexMeansOneCarUnderEverySceneName) {
  // No --car: a new player's first car, whatever the scene is called.
  struct Case {
    const char* scene;
    int level;  // 0: free mode
  };
  for (Case c : {Case{"InGame", 3}, Case{"Level_3", 3}, Case{"Game_Scene", 3}, Case{"Level_FreeMode", 0}}) {
    for (int index : {0, 4, 14}) {
      SCOPED_TRACE(std::string(c.scene) + " car index " + std::to_string(index));
      app::Options o;
      o.headless = true;
      o.dataDir = scratchDir();
      o.scene = c.scene;
      if (index != 0) o.car = index;
      if (c.level) o.level = c.level;
      else o.freeMode = true;
      run.reset();
      run = std::make_unique<app::Run>();
      std::string error;
      ASSERT_TRUE(app::prepare(o, true, *run, error)) << error;
      ASSERT_TRUE(runUntil([] { return Car_Manager::instance != nullptr; }, 5));
      EXPECT_EQ(car().name(), "Car" + std::to_string(index + 1));
    }
  }
}

}  // namespace
