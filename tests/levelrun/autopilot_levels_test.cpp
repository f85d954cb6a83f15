// Every career level and the free track, driven from the start by the autopilot exactly as
// `vantrova --headless --level N --car I --autoplay` does: each must be passed with the first car
// and with the fastest. One test case per track and car, so CTest spreads them over the cores.
// Under the sanitizers (a Debug build many times slower) a few representative tracks stand in
// for the whole sweep: the first level, the two with a fixed jump camera, the middle one, the
// last one and the free track.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/autoplay_run.h"
#include "app/game_app.h"
#include "engine/vehicle/human_touch.h"
#include "game/content/LevelContent.h"

namespace {

struct Attempt {
  int level;  // 0: the free track
  int car;    // the showroom's index
};

constexpr int kFirstCar = 0;
constexpr int kFastestCar = 14;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kFullSweep = false;
#else
constexpr bool kFullSweep = true;
#endif

std::vector<Attempt> attempts() {
  std::vector<Attempt> out;
  std::vector<int> levels;
  if (kFullSweep) {
    for (int k = 0; k <= game::kCareerLevels; ++k) levels.push_back(k);
  } else {
    levels = {1, 3, 15, 20, 40, 0};
  }
  for (int k : levels)
    for (int car : {kFirstCar, kFastestCar}) out.push_back({k, car});
  return out;
}

std::string caseName(const testing::TestParamInfo<Attempt>& info) {
  std::string track = info.param.level == 0 ? "free" : "level" + std::to_string(info.param.level);
  return track + (info.param.car == kFirstCar ? "_firstCar" : "_fastestCar");
}

class AutopilotRun : public testing::TestWithParam<Attempt> {};

TEST_P(AutopilotRun, ReachesTheFinishInTime) {
  const Attempt a = GetParam();
  app::Options o;
  o.headless = true;
  o.autoplay = true;
  o.car = a.car;
  if (a.level == 0) o.freeMode = true;
  else o.level = a.level;
  app::Run run;
  std::string error;
  ASSERT_TRUE(app::prepare(o, true, run, error)) << error;
  app::AttemptResult r = app::runAttempt(run, false);
  std::string story;
  for (const std::string& line : r.lines) story += "\n  " + line;
  EXPECT_TRUE(r.passed) << r.verdict << story;
}

INSTANTIATE_TEST_SUITE_P(EveryTrack, AutopilotRun, testing::ValuesIn(attempts()), caseName);

}  // namespace

namespace {

TEST(AutopilotRunVerdict, ALevelWithoutATrackFailsAndSaysSo) {
  app::Options o;
  o.headless = true;
  o.autoplay = true;
  o.level = game::kCareerLevels + 1;
  app::Run run;
  std::string error;
  ASSERT_TRUE(app::prepare(o, true, run, error)) << error;
  app::AttemptResult r = app::runAttempt(run, false);
  EXPECT_FALSE(r.passed);
  EXPECT_NE(r.verdict.find("no track was built"), std::string::npos) << r.verdict;
  EXPECT_LT(r.gameSeconds, 5) << "decided as soon as the car was placed, not at the time-out";
}

}  // namespace

namespace {

// A seeded human-like attempt says in its log how that driver drives, so an odd attempt of the
// driver study can be read and played again from its seed.
TEST(AutopilotRunVerdict, AHumanLikeDriverTellsItsStyleWhenItEngages) {
  app::Options o;
  o.headless = true;
  o.autoplay = true;
  o.level = 1;
  app::Run run;
  std::string error;
  ASSERT_TRUE(app::prepare(o, true, run, error)) << error;
  run.autoplay->humanSeed = 1001;
  app::runAttempt(run, false);
  const vt::HumanStyle style = vt::HumanStyle::fromSeed(1001);
  char reaction[16];
  std::snprintf(reaction, sizeof reaction, "%.2f s", style.reactionTicks / 120.0);
  EXPECT_TRUE(run.engine->log().contains(std::string("autopilot: driving like a person (seed 1001): reacting in ") + reaction))
      << "the style of seed 1001";
}

}  // namespace
