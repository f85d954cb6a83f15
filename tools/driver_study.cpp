// Measures the levels with drivers instead of players:
//   driver_study par [--write]              the autopilot's clean time with the first car on every
//                                           level; --write stores it as each level's par time
//   driver_study human [ATTEMPTS [FIRST [LAST]]]
//                                           ATTEMPTS seeded attempts (default 100) per level by the
//                                           human-like driver with the first car: the share that
//                                           passed and that won each medal, as a Markdown table
// Headless, the same attempts `vantrova --headless --autoplay` plays. Not part of the test command:
// the human table plays 4,000 attempts (a few minutes).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay_run.h"
#include "app/game_app.h"
#include "game/content/LevelContent.h"
#include "game/level/RunClock.h"
#include "game/state/RunRecords.h"

namespace {

struct Played {
  bool passed = false;
  int ticks = 0;
};

Played play(int level, uint32_t humanSeed) {
  app::Options o;
  o.headless = true;
  o.autoplay = true;
  o.car = 0;
  o.level = level;
  app::Run run;
  std::string error;
  if (!app::prepare(o, true, run, error)) {
    std::fprintf(stderr, "level %d: %s\n", level, error.c_str());
    return {};
  }
  run.autoplay->humanSeed = humanSeed;
  app::AttemptResult r = app::runAttempt(run, false);
  Played p;
  p.passed = r.passed;
  if (auto* clock = run.engine->findObjectOfType<RunClock>()) p.ticks = clock->runTicks();
  return p;
}

int parTimes(bool write) {
  int bad = 0;
  for (int k = 1; k <= game::kCareerLevels; ++k) {
    Played p = play(k, 0);
    if (!p.passed || p.ticks <= 0) {
      std::printf("level %d: the autopilot did not finish\n", k);
      ++bad;
      continue;
    }
    // Rounded up to a tenth: the par never asks for more than the autopilot did.
    const double par = std::ceil(p.ticks * 10.0 / game::kTicksPerSecond) / 10.0;
    std::printf("level %d: %s, par %.1f s\n", k, game::raceTimeText(p.ticks).c_str(), par);
    if (!write) continue;
    const std::string path = game::contentDir() + "/levels/level" + std::to_string(k) + ".json";
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto def = game::track::parseTrack(text.str(), error);
    if (!def) {
      std::printf("%s: %s\n", path.c_str(), error.c_str());
      ++bad;
      continue;
    }
    def->par = static_cast<float>(par);
    std::ofstream(path, std::ios::binary) << game::track::writeTrack(*def);
  }
  return bad ? 1 : 0;
}

int humanTable(int attempts, int first, int last) {
  const game::LevelContent& content = game::levelContent();
  std::printf("| level | par | passed | gold | silver | bronze | median time / par |\n");
  std::printf("|---:|---:|---:|---:|---:|---:|---:|\n");
  for (int k = first; k <= last; ++k) {
    const auto& def = content.level(k);
    const double par = def ? def->par : 0;
    int passed = 0, medals[4] = {0, 0, 0, 0};
    std::vector<double> ratios;
    for (int a = 1; a <= attempts; ++a) {
      Played p = play(k, static_cast<uint32_t>(k * 1000 + a));
      if (!p.passed) continue;
      ++passed;
      ++medals[static_cast<int>(game::medalFor(p.ticks, par))];
      if (par > 0) ratios.push_back(p.ticks / (par * game::kTicksPerSecond));
    }
    std::sort(ratios.begin(), ratios.end());
    const double median = ratios.empty() ? 0 : ratios[ratios.size() / 2];
    auto pct = [&](int n) { return 100.0 * n / attempts; };
    std::printf("| %d | %.1f s | %.0f%% | %.0f%% | %.0f%% | %.0f%% | %.2f |\n", k, par, pct(passed), pct(medals[3]),
                pct(medals[2]), pct(medals[1]), median);
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "par") return parTimes(args.size() > 1 && args[1] == "--write");
  if (!args.empty() && args[0] == "human") {
    const int attempts = args.size() > 1 ? std::max(1, std::atoi(args[1].c_str())) : 100;
    const int first = args.size() > 2 ? std::clamp(std::atoi(args[2].c_str()), 1, game::kCareerLevels) : 1;
    const int last = args.size() > 3 ? std::clamp(std::atoi(args[3].c_str()), first, game::kCareerLevels) : game::kCareerLevels;
    return humanTable(attempts, first, last);
  }
  std::fprintf(stderr, "usage: driver_study par [--write] | human [ATTEMPTS [FIRST [LAST]]]\n");
  return 2;
}
