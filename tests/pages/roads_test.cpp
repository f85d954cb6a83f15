// Every road over a level played as a player would, by the automation scripts in roads/: each
// starts the game as the command line does and ends by checking the stored progress and coins.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "core/test_support.h"

namespace {

struct Road {
  const char* script;
  std::vector<std::string> arguments;  // as on the command line
};

std::string roads() { return std::string(VT_SOURCE_DIR) + "/tests/pages/roads/"; }

class RoadTest : public testing::TestWithParam<Road> {};

TEST_P(RoadTest, PlaysThroughAndLeavesTheExpectedProgress) {
  const Road& road = GetParam();
  const std::string dataDir = vt::test::tempDir("vt-road");
  std::vector<std::string> args = {"vantrova", "--headless", "--data-dir", dataDir, "--script", roads() + road.script};
  // "REMOTE" stands for the road's remote values, roads/remote_<road>.json.
  const std::string name = std::string(road.script).substr(0, std::string(road.script).size() - 4);
  for (const std::string& a : road.arguments) args.push_back(a == "REMOTE" ? roads() + "remote_" + name + ".json" : a);
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  app::Options o;
  std::string error;
  ASSERT_TRUE(app::parseCommandLine(static_cast<int>(argv.size()), argv.data(), o, error)) << error;
  {
    app::Run run;
    ASSERT_TRUE(app::prepare(o, true, run, error)) << error;
    EXPECT_EQ(app::runHeadless(o, run), 0) << "the script's failed line is printed above";
  }
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
}

const Road kRoads[] = {
    {"finish_next.txt", {"--level", "1"}},
    {"finish_retry.txt", {"--level", "1"}},
    {"finish_home.txt", {"--level", "1"}},
    {"finish_twice_faster.txt", {"--level", "1"}},
    {"fail_before_savepoint.txt", {"--level", "2"}},
    {"revive_video.txt", {"--level", "2"}},
    {"revive_coins.txt", {"--level", "2"}},
    {"revive_no_video.txt", {"--level", "2", "--ads.rewarded.fill=0"}},
    {"give_up.txt", {"--level", "2"}},
    {"out_of_time.txt", {"--level", "2"}},
    {"pause.txt", {"--level", "2"}},
    {"skip_offer.txt", {"--level", "3", "--remote-config", "REMOTE"}},
    {"rewarded_interstitial.txt", {"--level", "2", "--remote-config", "REMOTE"}},
    // Roads that used to strand the player.
    {"menu_free_coins.txt", {"--level", "1", "--online"}},
    {"complete_back_while_loading.txt", {"--level", "1", "--online", "--ads.latency=3"}},
    {"showroom_play_then_back.txt", {"--scene", "MyCarSelection"}},
    {"language_list_back.txt", {"--level", "1"}},
    {"back_key_pauses.txt", {"--level", "2"}},
    {"free_lap.txt", {"--free"}},
};

std::string roadName(const testing::TestParamInfo<Road>& info) {
  std::string n = info.param.script;
  return n.substr(0, n.size() - 4);
}

INSTANTIATE_TEST_SUITE_P(Roads, RoadTest, testing::ValuesIn(kRoads), roadName);

}  // namespace
