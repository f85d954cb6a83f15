// The ghost of the best run: recorded tick by tick, kept in the data folder, and raced on the
// next attempt, where it crosses the finish on the very tick its run did.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/physics/components.h"
#include "engine/visuals/near_camera_fade.h"
#include "game/level/GameManager.h"
#include "game/level/GhostCar.h"
#include "game/level/GhostRecorder.h"
#include "game/level/RunClock.h"
#include "game/state/GhostRun.h"
#include "real_car_fixture.h"

namespace {

class GhostTest : public RealCarTest {
 protected:
  ~GhostTest() override {
    run.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  RunClock& clock() { return *e().findObjectOfType<RunClock>(); }
  GhostCar& ghostCar() { return *e().findObjectOfType<GhostCar>(); }
  // Drives level 1 with the autopilot until the car has crossed the finish; the race time.
  int finishLevel1() {
    start(1, true, true, folder);
    EXPECT_TRUE(runUntil([&] { return clock().finished(); }, 60));
    return clock().runTicks();
  }
  std::string folder = vt::test::tempDir("vt-ghost");
};

TEST_F(GhostTest, TheNextAttemptRacesTheGhostWhichReachesTheFinishOnItsRecordedTick) {
  const int firstRun = finishLevel1();
  ASSERT_GT(firstRun, 0);
  runUntil([] { return false; }, 1);  // the recorder hands the run over
  // Where the car was on the tick it crossed the line.
  const vt::Vec3 finishedAt = e().findObjectOfType<GhostRecorder>()->recording().poses.back().position;

  // The file holds the run: one sample a driven tick, the last where the car crossed the line.
  std::ifstream in(folder + "/ghosts/level1.ghost", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::string error;
  auto ghost = game::decodeGhost(bytes.str(), error);
  ASSERT_TRUE(ghost) << error;
  EXPECT_EQ(ghost->level, 1);
  EXPECT_EQ(ghost->ticks(), firstRun);
  EXPECT_LT(vt::distance(ghost->poses.back().position, finishedAt), 0.001f) << "kept to the millimetre";
  EXPECT_LT(bytes.str().size(), static_cast<size_t>(firstRun) * 10) << "about 7 bytes a tick, not 28";

  // A new process: the ghost comes from the file and runs beside the car the whole way.
  run.reset();
  start(1, true, true, folder);
  ASSERT_TRUE(runUntil([&] { return clock().released(); }, 15));
  runUntil([] { return false; }, 0.1);
  vt::SceneObject* look = ghostCar().ghostObject();
  ASSERT_NE(look, nullptr);
  EXPECT_EQ(look->getComponent<vt::RigidBody>(), nullptr) << "nothing can touch the ghost";
  // Driven into, it fades by the camera's distance to its body instead of washing the picture.
  const auto* fade = look->getComponent<vt::NearCameraFade>();
  ASSERT_NE(fade, nullptr);
  const vt::Quat turn = look->transform().rotation();
  const vt::Vec3 rearMiddle = look->transform().position() + turn * (fade->centre - vt::Vec3{0, 0, fade->halfSize.z});
  struct Seen {
    float behind, alpha;
  };
  for (Seen s : {Seen{0.5f, 0}, Seen{1.2f, 0}, Seen{2.6f, 0.5f}, Seen{4.0f, 1}, Seen{9.0f, 1}})
    EXPECT_NEAR(fade->alphaFrom(rearMiddle - turn.forward() * s.behind), s.alpha, 1e-3f) << s.behind << " m behind it";
  int arrivedOn = 0;
  ASSERT_TRUE(runUntil([&] {
    if (!arrivedOn && ghostCar().atFinish()) arrivedOn = clock().ticksSoFar();
    return clock().finished();
  }, 60));
  EXPECT_EQ(arrivedOn, firstRun) << "the ghost reached its finish on the tick it was recorded";
  EXPECT_EQ(clock().runTicks(), firstRun) << "the same driver, the same tick: the run replays exactly";
  EXPECT_LT(vt::distance(look->transform().position(), finishedAt), 0.001f) << "it stands where its run crossed";
  runUntil([] { return false; }, 0.1);
  EXPECT_LT(vt::distance(e().findObjectOfType<GhostRecorder>()->recording().poses.back().position, finishedAt), 0.001f)
      << "the car crossed where its ghost did";
}

TEST_F(GhostTest, TheSwitchTurnsTheGhostOffAndALevelWithoutOneRacesAlone) {
  finishLevel1();
  runUntil([] { return false; }, 1);
  run.reset();
  start(1, true, true, folder);
  e().prefs().setInt(GhostCar::kSettingKey, 0);
  ASSERT_TRUE(runUntil([&] { return clock().released(); }, 15));
  runUntil([] { return false; }, 0.1);
  EXPECT_EQ(ghostCar().ghostObject(), nullptr);
  float gap = 0;
  EXPECT_FALSE(ghostCar().gap(gap));

  start(2, true, true, folder);
  ASSERT_TRUE(runUntil([&] { return clock().released(); }, 15));
  runUntil([] { return false; }, 0.1);
  EXPECT_EQ(ghostCar().ghostObject(), nullptr) << "level 2 was never finished";
}

}  // namespace
