// The cameras of a level as a player sees them: the chase camera never ends inside scenery or a
// gate, and the side view of every slow-motion jump frames the take-off, the gap and the
// landing, then gives the picture back to the chase camera soon after the car is down.
#include <gtest/gtest.h>

#include <cmath>

#include "camera_view.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/ui_system.h"
#include "engine/vehicle/driving_camera.h"
#include "game/content/track/Landforms.h"
#include "game/content/track/RoadsideProps.h"
#include "game/content/track/RoadsideSpots.h"
#include "game/content/track/SceneryProps.h"
#include "game/content/track/TrackRoute.h"
#include "game/level/GameManager.h"
#include "game/level/RunClock.h"
#include "game/level/Timer.h"
#include "game/state/CameraChoices.h"
#include "real_car_fixture.h"

namespace {

using level_test::screenBoxOf;
using level_test::seenByDrawingCamera;

bool overlap(const vt::ScreenRect& a, const vt::ScreenRect& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

class CameraWorkTest : public RealCarTest {
 protected:
  vt::DrivingCamera& chase() { return *e().findWithTag("MainCamera")->getComponent<vt::DrivingCamera>(); }
  vt::Vec3 carAt() { return car().transform().position(); }
  double clock() { return e().time().time(); }
};

TEST_F(CameraWorkTest, TheCountdownShowsTheCarFromItsFirstFrameAndItsPicturesNeverCoverIt) {
  start(2);
  GameManager& gm = *GameManager::instance;
  ASSERT_FALSE(gm.LoadingPage_->activeSelf()) << "the car is up and the loading page gone";
  vt::UiSystem& ui = *run->ui;
  const vt::Vec3 carSize = controller().model.size;
  std::vector<vt::Vec3> duringThree;
  std::string lastCamera;
  vt::Vec3 lastAt{};
  int frames = 0;
  ASSERT_TRUE(runUntil([&] {
    ++frames;
    const vt::Camera* drawing = vt::activeCamera(e());
    if (!drawing) {
      ADD_FAILURE() << "no camera draws at " << clock() << " s";
      return true;
    }
    const vt::Vec3 camAt = drawing->gameObject().transform().position();
    auto s = seenByDrawingCamera(e(), carAt() + vt::Vec3{0, 0.7f, 0});
    EXPECT_TRUE(s.inside && s.distance < 35) << "at " << clock() << " s the " << s.camera << " does not show the car";
    // The driving camera takes over where the flight left off: no cut at the hand-over.
    if (!lastCamera.empty() && s.camera != lastCamera && s.camera == "Main Camera") {
      EXPECT_LT(vt::distance(camAt, lastAt), 0.5f) << "the " << lastCamera << " cut to the driving camera";
    }
    lastCamera = s.camera;
    lastAt = camAt;
    if (gm.countdownImages[0]->activeSelf() && !gm.countdownImages[1]->activeSelf()) duringThree.push_back(camAt);
    for (auto [w, h] : {std::pair{1280, 720}, {2400, 1080}, {1024, 768}}) {
      ui.setScreenSize(w, h);
      vt::ScreenRect car;
      EXPECT_TRUE(screenBoxOf(e(), this->car(), carSize, carSize.y * 0.5f, w, h, car));
      for (int i = 0; i < 4; ++i) {
        vt::ScreenRect picture;
        if (!gm.countdownImages[i]->activeInHierarchy() || !ui.screenRect(*gm.countdownImages[i].get(), picture)) continue;
        EXPECT_FALSE(overlap(picture, car)) << w << "x" << h << " at " << clock() << " s: countdown picture " << i
                                            << " covers the car";
      }
    }
    ui.setScreenSize(1280, 720);
    return Timer::instance->canCount || HasFailure();
  }, 10));
  EXPECT_GT(frames, 60 * 6);
  ASSERT_GT(duringThree.size(), 60u);
  EXPECT_GT(vt::distance(duringThree.front(), duringThree.back()), 3) << "the picture moves while \"3\" shows";
}

TEST_F(CameraWorkTest, TheFinishShotFollowsTheCarThroughTheGlideAtTheSizeItHadAtTheLine) {
  start(2);
  ASSERT_TRUE(runUntil([] { return Car_Manager::instance->finishReached; }, 60));
  // The car's length over the picture's height: its size on any window, up to the aspect.
  auto size = [&] {
    const vt::Camera* c = vt::activeCamera(e());
    const float d = vt::distance(c->gameObject().transform().position(), carAt());
    return controller().model.size.z / (d * 2 * std::tan(c->fieldOfView * 0.5f * vt::kDegToRad));
  };
  const float atTheLine = size();
  int frames = 0;
  ASSERT_TRUE(runUntil([&] {
    ++frames;
    auto s = seenByDrawingCamera(e(), carAt() + vt::Vec3{0, 0.7f, 0});
    EXPECT_TRUE(s.inside) << clock() << " s: the finish shot lost the car";
    EXPECT_GT(size(), atTheLine * 0.85f) << clock() << " s: the car shrinks (" << s.distance << " m away)";
    return GameManager::instance->Completepage->activeSelf() || HasFailure();
  }, 8));
  EXPECT_GT(frames, 60 * 4);
  EXPECT_TRUE(Car_Manager::instance->finalPositionReached);
}

TEST_F(CameraWorkTest, CameraChoicesOfAnEarlierRunShapeTheCameraAndTheJumpAndResetCamerasKeepTheirWays) {
  const std::string data = scratchDir();
  start(9, true, true, data);
  game::CameraChoices chosen;
  chosen.view = game::CameraChoices::Bumper;
  chosen.distance = game::CameraChoices::Far;
  chosen.fieldOfView = game::CameraChoices::Far;
  chosen.speedEffect = false;
  chosen.landingShake = false;
  chosen.save(e().prefs());
  start(9, true, true, data);  // the game started again over the same data folder
  vt::DrivingCamera& cam = chase();
  EXPECT_EQ(cam.view, vt::DrivingCamera::View::Bumper);
  EXPECT_FLOAT_EQ(cam.distance, chosen.chaseDistance());
  EXPECT_FLOAT_EQ(cam.fieldOfView, 70.0f);
  EXPECT_EQ(cam.speedFieldOfView, 0.0f);
  EXPECT_EQ(cam.landingShake, 0.0f);
  auto ahead = [&] {
    const vt::Vec3 local = car().transform().rotation().inverse() * (cam.gameObject().transform().position() - carAt());
    return local.z > controller().model.size.z * 0.5f && std::abs(local.x) < 0.5f;
  };
  ASSERT_TRUE(runUntil([] { return Timer::instance->canCount; }, 10));
  EXPECT_EQ(vt::activeCamera(e())->gameObject().name(), "Main Camera");
  EXPECT_TRUE(ahead()) << "the bumper view";
  // The jump's side view and slow motion still take over from the bumper.
  ASSERT_TRUE(runUntil([] { return Car_Manager::instance->jumpCamHndlz; }, 60));
  runUntil([] { return false; }, 0.5);
  EXPECT_FALSE(ahead());
  EXPECT_FLOAT_EQ(e().time().timeScale(), 0.4f);
  // A reset puts the camera back on the bumper at once.
  GameManager::instance->ResettingBtn();
  e().frame(vt::Time::kFixedFrame);
  EXPECT_TRUE(ahead()) << "after the reset";
}

TEST_F(CameraWorkTest, TheChaseCameraNeverEndsInsideACollider) {
  // Level 9 has glass gates, save gates, jumps and the finish arch; level 23 eight glass gates.
  for (int level : {9, 23}) {
    start(level);
    vt::PhysicsWorld& world = *vt::PhysicsWorld::of(e());
    int checked = 0;
    ASSERT_TRUE(runUntil([&] {
      const vt::Camera* drawing = vt::activeCamera(e());
      if (drawing && drawing->gameObject().getComponent<vt::DrivingCamera>() && chase().isActiveAndEnabled()) {
        const vt::Vec3 at = chase().gameObject().transform().position();
        EXPECT_FALSE(world.sphereTouches(at, chase().clearance() * 0.9f, car().id()))
            << "level " << level << " at " << clock() << " s the camera is inside something at " << at.x << ", "
            << at.y << ", " << at.z;
        ++checked;
      }
      return Car_Manager::instance->finishReached || HasFailure();
    }, 400)) << "level " << level;
    EXPECT_GT(checked, 600) << "level " << level;
  }
}

TEST_F(CameraWorkTest, EveryJumpIsSeenWholeFromTheSideAndTheChaseViewIsBackSoonAfterTheLanding) {
  start(9);
  const auto* route = e().findObjectOfType<game::track::TrackRoute>();
  ASSERT_TRUE(route);
  ASSERT_EQ(route->jumps.size(), 5u);
  size_t jumps = 0;
  bool wasJumping = false;
  double exitedAt = -1;
  const game::track::TrackJump* jump = nullptr;
  ASSERT_TRUE(runUntil([&] {
    const bool jumping = Car_Manager::instance->jumpCamHndlz;
    if (jumping && !wasJumping) {
      ++jumps;
      jump = route->jumpNear(carAt());
    }
    // Give the camera half a second of real time to swing round, then hold it to the framing.
    if (jumping && jump && vt::distance(carAt(), jump->takeOff) > 3) {
      for (auto [what, point] : {std::pair{"take-off", jump->takeOff}, {"landing", jump->landing},
                                 {"exit", jump->exit}, {"car", carAt()}}) {
        auto s = seenByDrawingCamera(e(), point + vt::Vec3{0, 0.5f, 0}, 4.0f / 3.0f);
        EXPECT_TRUE(s.inside) << "jump " << jumps << ": the " << what << " is out of the picture";
        EXPECT_LT(s.distance, 45) << "jump " << jumps << ": the " << what << " is a speck";
      }
    }
    if (!jumping && wasJumping) exitedAt = e().time().unscaledTime();
    // A second after the exit the camera is behind the car again.
    if (exitedAt >= 0 && e().time().unscaledTime() - exitedAt > 1.0) {
      const vt::Vec3 toCar = carAt() - chase().gameObject().transform().position();
      const vt::Vec3 heading = car().transform().rotation().forward();
      EXPECT_GT(vt::dot(vt::Vec3{toCar.x, 0, toCar.z}.normalized(), vt::Vec3{heading.x, 0, heading.z}.normalized()), 0.9f)
          << "jump " << jumps << ": the chase camera is not behind the car a second after the exit";
      exitedAt = -1;
    }
    wasJumping = jumping;
    return Car_Manager::instance->finishReached || HasFailure();
  }, 400));
  EXPECT_EQ(jumps, route->jumps.size());
}

// A run nobody looks at leaves the camera's sweep out; nothing the game decides may follow the
// camera, so the same autopilot crosses the finish on the same tick at the same place to the
// millimetre. Level 9's gates and jumps do pull the camera in, so the two runs' cameras part.
TEST_F(CameraWorkTest, ARunNobodyLooksAtLeavesTheSweepOutAndDrivesExactlyTheSame) {
  struct Finish {
    int ticks = 0;
    vt::Vec3 at{};
    std::vector<vt::Vec3> cameraAt;
  };
  auto drive = [&](bool seen) {
    start(9);
    run->renderSettings->seen = seen;
    Finish f;
    RunClock& runClock = *e().findObjectOfType<RunClock>();
    EXPECT_TRUE(runUntil([&] {
      f.cameraAt.push_back(chase().gameObject().transform().position());
      return runClock.finished();
    }, 400));
    f.ticks = runClock.runTicks();
    f.at = carAt();
    return f;
  };
  const Finish seen = drive(true), unseen = drive(false);
  ASSERT_GT(seen.ticks, 0);
  EXPECT_EQ(unseen.ticks, seen.ticks);
  EXPECT_LT(vt::distance(unseen.at, seen.at), 0.001f);
  ASSERT_EQ(unseen.cameraAt.size(), seen.cameraAt.size());
  size_t parted = 0;
  for (size_t i = 0; i < seen.cameraAt.size(); ++i)
    if (vt::distance(seen.cameraAt[i], unseen.cameraAt[i]) > 0.01f) ++parted;
  EXPECT_GT(parted, 0u) << "the sweep never moved the camera here: the test shows nothing";
}

}  // namespace

// Farther out, on the ground far below the road, stand the billboards and the clusters of trees,
// palms, cacti, pines, rocks and mesas. A camera following a car that falls beside them, or the
// jump's side view far out, stops at them too; the headless run has the same boxes a window has.
TEST_F(CameraWorkTest, TheCameraStopsAtTheBillboardsAndTallPropsOnTheGround) {
  using namespace game::track;
  for (int level : {2, 15, 25, 35}) {
    start(level);
    vt::PhysicsWorld& world = *vt::PhysicsWorld::of(e());
    const TrackRoute& route = *e().findObjectOfType<TrackRoute>();
    const RoadsideProps plan =
        planRoadsideProps(route.points, themeForLevel(level), route.ground, vt::graphicsQuality(e()), route.scenerySeed);
    const float radius = chase().clearance();
    auto stopsBefore = [&](vt::Vec3 from, vt::Vec3 into, const std::string& what) {
      const float along = world.sweepSphere(from, into, radius, car().id());
      EXPECT_LT(along, 1) << "level " << level << ": the camera passes into " << what;
      EXPECT_FALSE(world.sphereTouches(vt::lerp(from, into, along), radius * 0.9f, car().id())) << "level " << level << ", " << what;
    };
    ASSERT_GT(plan.billboards.size(), 1u) << "level " << level;
    for (size_t i = 0; i < 2; ++i) {
      const BillboardSpot& board = plan.billboards[i];
      const vt::Quat facing = vt::Quat::fromEuler({0, board.facing, 0});
      // From the road's side of its face into the middle of the board.
      stopsBefore(board.at + facing * vt::Vec3{1, 6.5f, -10}, board.at + facing * vt::Vec3{1, 6.5f, 0}, "billboard " + std::to_string(i));
    }
    int tall = 0;
    for (size_t c = 0; c < plan.clusters.size() && tall < 12; ++c) {
      for (const PropPlace& p : plan.clusters[c].props) {
        // Down from high above into the heart of each tall prop.
        vt::Vec3 heart;
        switch (p.kind) {
          case PropKind::RoundTree: heart = {0, 3.0f * p.size, 0}; break;
          case PropKind::Pine: heart = {0, 3.0f * p.size, 0}; break;
          case PropKind::Palm: heart = props::palmTop(p.size, p.pick); break;
          case PropKind::Cactus: heart = {0, 2.3f * p.size, 0}; break;
          case PropKind::Mesa: heart = {0, 0.4f * p.depth, 0}; break;
          default: continue;
        }
        ++tall;
        stopsBefore(p.at + heart + vt::Vec3{0, 25, 0}, p.at + heart,
                    "a prop of cluster " + std::to_string(c) + " (kind " + std::to_string(static_cast<int>(p.kind)) + ")");
      }
    }
    EXPECT_GE(tall, 12) << "level " << level;
  }
}

// The peaks rise well above the road, 70 m and more from it: the jump's side view, up to 40 m
// out, could stand in one. A sweep towards a landform's axis just above the lowest road stops
// before the axis, for every landform still wide at that height.
TEST_F(CameraWorkTest, TheCameraStopsAtTheLandformsThatRiseAboveTheRoad) {
  using namespace game::track;
  for (int level : {33, 35}) {
    start(level);
    vt::PhysicsWorld& world = *vt::PhysicsWorld::of(e());
    const TrackRoute& route = *e().findObjectOfType<TrackRoute>();
    const Theme theme = themeForLevel(level);
    const auto landforms = planLandforms(route.points, theme, route.ground, vt::graphicsQuality(e()), route.scenerySeed);
    const float radius = chase().clearance(), y = route.ground + kGroundBelowRoad + 2;
    int tall = 0;
    for (const Landform& l : landforms) {
      // The outline's radius at the road's height: nothing to stop at where it is thin.
      const auto outline = landformOutline(theme, l.radius, l.height);
      const float up = y - l.at.y;
      float across = 0;
      for (size_t i = 0; i + 1 < outline.size(); ++i)
        if (up >= outline[i].y && up <= outline[i + 1].y)
          across = outline[i].radius + (outline[i + 1].radius - outline[i].radius) * (up - outline[i].y) / (outline[i + 1].y - outline[i].y);
      if (across < 4) continue;
      ++tall;
      const vt::Vec3 axis{l.at.x, y, l.at.z};
      const float along = world.sweepSphere(axis + vt::Vec3{across + 30, 0, 0}, axis, radius, car().id());
      EXPECT_LT(along, 1) << "level " << level << ": the camera passes into the landform at " << l.at.x << ", " << l.at.z;
    }
    EXPECT_GT(tall, 3) << "level " << level;
  }
}

// Right beside the road stand the spectators' decks and the flags on the road's edge. A chase
// camera pulled towards one (on a turn, in the jump's side view) stops in front of it instead of
// passing into the stand or through the cloth.
TEST_F(CameraWorkTest, TheCameraStopsInFrontOfTheStandsAndFlagsBesideTheRoad) {
  using namespace game::track;
  for (int level : {2, 25}) {
    start(level);
    vt::PhysicsWorld& world = *vt::PhysicsWorld::of(e());
    const auto& route = e().findObjectOfType<TrackRoute>()->points;
    const float radius = chase().clearance();
    auto roadBeside = [&](vt::Vec3 at) {
      vt::Vec3 best = route.front().position;
      for (const RoutePoint& p : route)
        if (vt::distance(p.position, at) < vt::distance(best, at)) best = p.position;
      return best + vt::Vec3{0, 2, 0};
    };
    auto pulledTowards = [&](vt::Vec3 from, vt::Vec3 into, const std::string& what) {
      const float along = world.sweepSphere(from, into, radius, car().id());
      EXPECT_LT(along, 1) << "level " << level << ": the camera passes into " << what;
      return vt::lerp(from, into, along);
    };
    const auto decks = spectatorDecks(route);
    ASSERT_EQ(decks.size(), 2u);
    for (const DeckSpot& deck : decks) {
      const StandPlace stand = standOn(deck);
      const vt::Quat facing = vt::Quat::fromEuler({0, stand.heading, 0});
      // The stand's middle, and its front (the side facing the road) at a spectator's height.
      const vt::Vec3 middle = stand.at + facing * vt::Vec3{0, 3, -3}, front = stand.at + facing * vt::Vec3{0, 3, 0.6f};
      const vt::Vec3 from = roadBeside(middle);
      const vt::Vec3 stop = pulledTowards(from, middle, "the stand");
      EXPECT_LT(vt::distance(from, stop), vt::distance(from, front) + 0.1f) << "level " << level << ": the camera ends inside the stand";
      EXPECT_FALSE(world.sphereTouches(stop, radius * 0.9f, car().id())) << "level " << level;
    }
    const auto flags = roadsideFlags(route, vt::graphicsQuality(e()));
    ASSERT_GT(flags.size(), 3u) << "level " << level;
    for (size_t i = 0; i < 4; ++i) {
      // Into the cloth, which blows away from the road.
      const vt::Vec3 cloth = flags[i].at + vt::Quat::fromEuler({0, flags[i].heading, 0}) * vt::Vec3{1.1f, kFlagHeight - 0.8f, 0.1f};
      vt::Vec3 from = roadBeside(cloth);
      from.y = cloth.y;
      pulledTowards(from, cloth, "flag " + std::to_string(i));
    }
  }
}
