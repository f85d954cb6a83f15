// Driving feel, kept measurable: scripts that drive a stretch of a real level by keyboard, with
// nothing but key presses and waits, as a player taps, and must stay on the road.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "tests/core/test_support.h"

namespace {

namespace fs = std::filesystem;

int runScript(const std::string& level, const std::string& scriptName) {
  const fs::path data = vt::test::tempDir("vt-keys");
  const std::string script = std::string(VT_SOURCE_DIR) + "/tests/level/scripts/" + scriptName;
  std::vector<std::string> args{"vantrova", "--headless", "--data-dir", data.string(), "--level", level, "--script", script};
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  const int status = app::runMain(static_cast<int>(argv.size()), argv.data(), nullptr);
  std::error_code ec;
  fs::remove_all(data, ec);
  return status;
}

TEST(KeyboardDriving, LevelTenFirstSBendByTapsStaysOnTheRoad) {
  EXPECT_EQ(runScript("10", "level10_sbend_keyboard.txt"), 0);
}

}  // namespace
