// The windowed run prepares the game on a worker while the window opens; every outcome must
// still end with both done and the exit status the headless run gives (0 done, 1 a failed script
// check, 2 bad usage). Here, not in tests/app, because the GL driver and D-Bus keep allocations
// until exit, which the leak checker is told to ignore for this folder only.
#ifdef VT_HAS_WINDOW
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "tests/render/window_fixture.h"

namespace {

namespace fs = std::filesystem;

TEST(WindowedRun, EndsWithTheHeadlessExitStatuses) {
  if (vt::test::displayMissing()) GTEST_SKIP() << "no DISPLAY: windowed runs need Xvfb (the test command starts it)";
  const fs::path dir = vt::test::tempDir("vt-windowed-run");
  const std::string data = (dir / "data").string(), script = (dir / "script.txt").string();
  struct Case {
    std::string scriptText;  // empty: no script
    std::vector<std::string> extra;
    int status;
  };
  const Case cases[] = {
      {"frames 2\nexpect scene Launch\n", {}, 0},
      {"frames 2\nexpect scene Menu\n", {}, 1},
      {"", {"--scene", "NoSuchScene"}, 2},  // found while preparing: the window that opened closes
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"vantrova", "--data-dir", data};
    if (!c.scriptText.empty()) {
      std::ofstream(script) << c.scriptText;
      args.insert(args.end(), {"--script", script});
    }
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    EXPECT_EQ(app::runMain(static_cast<int>(argv.size()), argv.data()), c.status) << c.scriptText;
  }
  fs::remove_all(dir);
}

}  // namespace
#endif
