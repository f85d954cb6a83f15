// The garages' automation scripts (tests/menus/scripts), run by the game itself: a first run of
// the showroom that buys and plays, the next start over the same data folder, and the menu's
// garage from the main page's button to the level.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "core/test_support.h"

namespace {

int runGame(std::vector<std::string> args) {
  args.insert(args.begin(), "vantrova");
  std::vector<const char*> argv;
  for (auto& a : args) argv.push_back(a.c_str());
  return app::runMain(static_cast<int>(argv.size()), argv.data());
}

std::string scriptPath(const char* name) { return std::string(VT_SOURCE_DIR) + "/tests/menus/scripts/" + name; }

TEST(GarageScripts, BuyAndPlayThenTheNextStartOpensOnTheSameCar) {
  const std::string data = vt::test::tempDir("vt-garage-scripts");
  EXPECT_EQ(runGame({"--headless", "--offline", "--data-dir", data, "--scene", "MyCarSelection", "--script",
                     scriptPath("showroom_buy.txt")}),
            0);
  EXPECT_EQ(runGame({"--headless", "--offline", "--data-dir", data, "--scene", "MyCarSelection", "--script",
                     scriptPath("showroom_next_start.txt")}),
            0);
  std::filesystem::remove_all(data);
}

TEST(GarageScripts, FromTheMainMenuIntoTheGarageAndOnToTheLevel) {
  const std::string data = vt::test::tempDir("vt-garage-scripts");
  EXPECT_EQ(runGame({"--headless", "--offline", "--data-dir", data, "--scene", "Menu", "--script",
                     scriptPath("menu_garage.txt")}),
            0);
  std::filesystem::remove_all(data);
}

}  // namespace
