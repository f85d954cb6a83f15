// The automation scripts of tests/menus/scripts play as a player's run would, headless, each in a
// fresh data folder: the road from launch to level 1, the daily reward over days, the menu
// without a mouse.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_app.h"
#include "core/test_support.h"

namespace {

TEST(MenuScripts, EachPlaysToTheEnd) {
  for (const char* name : {"road_to_level", "daily_reward_hours", "menu_without_mouse"}) {
    SCOPED_TRACE(name);
    const std::string data = vt::test::tempDir("vt-menu-script");
    const std::string script = std::string(VT_SOURCE_DIR) + "/tests/menus/scripts/" + name + ".txt";
    const char* argv[] = {"vantrova", "--headless", "--online", "--data-dir", data.c_str(), "--script", script.c_str()};
    EXPECT_EQ(app::runMain(7, argv), 0);
    std::filesystem::remove_all(data);
  }
}

}  // namespace
