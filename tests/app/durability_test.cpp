// Kill -9 at random moments while the game plays and saves progress: every value the game had
// committed before the kill is on disk afterwards. The game runs in a child process that reports
// what it has committed through a pipe after each frame; the parent kills it after a random delay,
// reopens the save and compares. Most kills are meant to land during play: for those the delay is
// drawn only once the child has sent its first report, so they land during play however long
// start-up takes on a loaded machine. The others are drawn from the fork and may land during
// start-up; they are counted apart.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "app/autoplay_run.h"
#include "core/test_support.h"
#include "app/game_app.h"
#include "engine/scene/engine.h"
#include "game/state/StaticDataHandler.h"

namespace {

namespace fs = std::filesystem;

struct Snapshot {
  long coins = -1, counter = -1, levels = -1;
  std::string levelsKey;
};

// The child: plays attempts for ever, bumping a counter after each frame, and reports what the
// store holds whenever it has saved all of it.
[[noreturn]] void playAndReport(const std::string& dataDir, int out) {
  app::Options o;
  o.headless = true;
  o.autoplay = true;
  o.level = 1;
  o.car = 0;
  o.dataDir = dataDir;
  app::Run run;
  std::string error;
  if (!app::prepare(o, true, run, error)) _exit(3);
  vt::Engine& e = *run.engine;
  e.log().setEcho(false);
  vt::PreferenceStore& prefs = e.prefs();
  int counter = prefs.getInt("durability.counter", 0);
  for (int frame = 0;; ++frame) {
    e.frame(vt::Time::kFixedFrame);
    if (frame % 600 == 599) {
      StaticDataHandler::instance().ApplyProgress(1 + frame / 600 % 39);  // a level done: progress saved
      e.scenes().switchNow("InGame");
    }
    prefs.setInt("durability.counter", ++counter);
    if (!prefs.persistent()) continue;
    char line[160];
    const StaticDataHandler& state = StaticDataHandler::instance();
    const int n = std::snprintf(line, sizeof line, "%d %d %d %s\n", prefs.getInt(ProgressKeys::kTotalCash, 0), counter,
                                state.GetUnlockedLevels(), state.UnlockedLevelsKey().c_str());
    if (write(out, line, static_cast<size_t>(n)) != n) _exit(4);
  }
}

// Reads until the child's first whole report; false when it ended without one. The wait is
// bounded only so that a child that never reports fails the test instead of hanging it.
bool awaitFirstReport(int in, std::string& all) {
  char buf[4096];
  while (all.find('\n') == std::string::npos) {
    pollfd p{in, POLLIN, 0};
    if (poll(&p, 1, 300000) <= 0) return false;
    const ssize_t got = read(in, buf, sizeof buf);
    if (got <= 0) return false;
    all.append(buf, static_cast<size_t>(got));
  }
  return true;
}

// The last whole line the child reported, after what was already read into `all`.
Snapshot lastReport(int in, std::string all) {
  char buf[4096];
  ssize_t got;
  while ((got = read(in, buf, sizeof buf)) > 0) all.append(buf, static_cast<size_t>(got));
  Snapshot s;
  size_t end = all.rfind('\n');
  if (end == std::string::npos) return s;
  size_t begin = all.rfind('\n', end - 1);
  begin = begin == std::string::npos ? 0 : begin + 1;
  char key[100] = "";
  std::sscanf(all.c_str() + begin, "%ld %ld %ld %99s", &s.coins, &s.counter, &s.levels, key);
  s.levelsKey = key;
  return s;
}

TEST(Durability, KilledAtRandomMomentsTheGameKeepsEveryCommittedValue) {
  const fs::path dir = fs::temp_directory_path() / ("vt-durability-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::mt19937 rng(20261224);
  std::uniform_int_distribution<int> delayMs(0, 400);
  // VT_DURABILITY_KILLS=1000 for a longer run by hand.
  const char* asked = std::getenv("VT_DURABILITY_KILLS");
  const int kKills = asked ? std::max(1, std::atoi(asked)) : 25;
  int startUpKills = 0, startUpKillsBeforeAReport = 0;
  for (int k = 0; k < kKills; ++k) {
    const bool duringPlay = k % 5 != 4;  // one kill in five may land during start-up
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      playAndReport(dir.string(), fds[1]);
    }
    close(fds[1]);
    std::string received;
    const bool reportedOnce = !duringPlay || awaitFirstReport(fds[0], received);
    usleep(static_cast<useconds_t>(delayMs(rng)) * 1000);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(reportedOnce) << "kill " << k << ": the game never reported what it saved";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended by itself with " << WEXITSTATUS(status);
    const Snapshot reported = lastReport(fds[0], std::move(received));
    close(fds[0]);
    if (!duringPlay) {
      ++startUpKills;
      if (reported.counter < 0) ++startUpKillsBeforeAReport;
    }

    vt::test::ScopedLog quiet;
    vt::PreferenceStore store;
    ASSERT_TRUE(store.open((dir / "prefs.db").string())) << "kill " << k;
    // Nothing reported is lost; at most the write after the last report is there as well.
    const int counter = store.getInt("durability.counter", 0);
    EXPECT_TRUE(counter == reported.counter || counter == reported.counter + 1 || reported.counter < 0)
        << "kill " << k << ": stored " << counter << ", reported " << reported.counter;
    EXPECT_GE(store.getInt(ProgressKeys::kTotalCash, 0), reported.coins) << "kill " << k;
    if (!reported.levelsKey.empty()) {
      EXPECT_GE(store.getInt(reported.levelsKey, 1), reported.levels) << "kill " << k;
    }
  }
  for (const auto& f : fs::directory_iterator(dir))
    EXPECT_EQ(f.path().filename().string().find(".corrupt-"), std::string::npos) << f.path();
  std::printf("%d kills: %d during play, %d drawn from the start (%d of them before the first save); "
              "nothing committed was lost\n",
              kKills, kKills - startUpKills, startUpKills, startUpKillsBeforeAReport);
  fs::remove_all(dir);
}

}  // namespace
