/*
 * Checks that a car file with an impossible value is refused whole and keeps a level from
 * starting, and that route planning gives jumps a fitting speed. The car test runs in the level
 * fixture and hands the loader's message to the game manager itself. The route tests call the
 * planning functions directly on made-up numbers and points, without an engine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/level/AttemptWatch.h"
#include "game/content/CarCatalog.h"
#include "game/level/RouteDriving.h"
#include "game/content/track/TrackRoute.h"
#include "level_fixture.h"

using level_test::LevelTest;

TEST_F(LevelTest, BrokenCarDataIsNamedAndNoLevelStartsWithIt) {
  std::string path = dataDir + "/cars.json";
  std::ofstream(path) << R"({"cars": [{"name": "Rocket", "price": 0, "mass": 1200, "engineForce": 7000,
      "grip": 2, "topSpeed": 4000, "size": [1.8, 1.3, 4.2], "colour": [1, 0, 0]}]})";
  game::CarCatalog broken = game::loadCars(path);
  EXPECT_FALSE(broken.ok());
  EXPECT_TRUE(broken.cars.empty());
  EXPECT_NE(broken.error.find("topSpeed"), std::string::npos) << broken.error;
  EXPECT_NE(broken.error.find(path), std::string::npos) << broken.error;
  EXPECT_FALSE(game::loadCars(dataDir + "/missing.json").ok());

  startLevel(2);
  // The manager is reached through the loaded scene, so this follows startLevel, but it must come
  // before time advances and a car is put on the track.
  gm().carDataProblem = broken.error;
  // A normal start has its car within 2.1 s, so after 3 s a missing car means refused, not late.
  e().advance(3);
  EXPECT_EQ(Car_Manager::instance, nullptr) << "no car was put on the track";
  EXPECT_TRUE(gm().LoadingPage_.activeSelf());
  EXPECT_TRUE(e().log().contains("the level cannot start"));
  auto* watch = e().findObjectOfType<AttemptWatch>();
  ASSERT_NE(watch, nullptr);
  EXPECT_EQ(watch->outcome(), AttemptWatch::Outcome::Failed);
}

TEST(RouteDriving, JumpSpeedGrowsWithTheGapAndFallsWithTheSlopeAndTheDrop) {
  const float car = 4.0f, limit = 200;
  // Each comparison below changes one value of this base: gap 8 to 12, slope 0.1 to 0.2, drop 1 to
  // 3.
  float base = game::jumpSpeedKmh(8, 1, 0.1f, car, limit);
  EXPECT_GT(base, 30);
  EXPECT_GT(game::jumpSpeedKmh(12, 1, 0.1f, car, limit), base);
  EXPECT_LT(game::jumpSpeedKmh(8, 1, 0.2f, car, limit), base);
  EXPECT_LT(game::jumpSpeedKmh(8, 3, 0.1f, car, limit), base);
  // Zero stands for no workable speed. From a level edge a 0.2 m drop lasts about 0.2 s, and 200
  // km/h covers only some 11 m in that time, far short of 60.
  EXPECT_EQ(game::jumpSpeedKmh(60, 0.2f, 0, car, limit), 0) << "no speed up to the limit clears it";
}

TEST(RouteDriving, OnlyTheRunUpAndTheLandingOfAJumpGetItsSpeed) {
  // 100 m of road in 10 m steps, a 9 m gap after the sixth point, then road again.
  std::vector<game::track::RoutePoint> line;
  for (int i = 0; i <= 10; ++i) line.push_back({{0, 20, 10.0f * i}, 10, false});
  for (int i = 6; i <= 10; ++i) line[i].position.y = 19;
  line[5].gapAfter = true;
  // The take-off point stands 1 m above the road before it, a slope of 0.1 over the last 10 m, and
  // 2 m above the landing.
  line[5].position.y = 21;
  vt::CarModel model;
  game::DrivingRoute r = game::drivingRoute(line, model);
  ASSERT_EQ(r.points.size(), line.size());
  EXPECT_EQ(r.speedsKmh[0], 0);
  // Points 1 to 5 are the 40 m up to the take-off and point 6 is the landing. Point 0, 50 m before
  // the edge, is already outside the run-up.
  for (int i = 1; i <= 6; ++i) EXPECT_GE(r.speedsKmh[i], game::kRouteCruiseKmh) << i;
  for (int i = 7; i <= 10; ++i) EXPECT_EQ(r.speedsKmh[i], 0) << i;
}
