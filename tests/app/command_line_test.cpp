// The executable's exit statuses: 0 done, 1 a failed script check, 2 bad usage, 3 no usable
// content folder.
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "core/test_support.h"
#include "app/game_app.h"

namespace {

namespace fs = std::filesystem;

class AppRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = vt::test::tempDir("vt-app");
  }
  void TearDown() override { fs::remove_all(dir); }

  int run(std::vector<std::string> args) {
    args.insert(args.begin(), "vantrova");
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    return app::runMain(static_cast<int>(argv.size()), argv.data(), nullptr);
  }
  std::string script(const std::string& text) {
    auto p = dir / "script.txt";
    std::ofstream(p) << text;
    return p.string();
  }
  fs::path dir;
};

TEST_F(AppRun, ExitStatuses) {
  std::string data = (dir / "data").string();
  EXPECT_EQ(run({"--headless", "--data-dir", data, "--script", script("wait 0.1\nexpect scene Launch\n")}), 0);
  EXPECT_EQ(run({"--headless", "--data-dir", data, "--script", script("expect scene Menu\n")}), 1);
  EXPECT_EQ(run({"--headless", "--data-dir", data, "--script", script("wait 1\nteleport home\n")}), 2);
  EXPECT_EQ(run({"--headless", "--bogus"}), 2);
  EXPECT_EQ(run({"--headless", "--level", "three"}), 2);
  EXPECT_EQ(run({"--headless", "--data-dir", data, "--scene", "NoSuchScene"}), 2);
}

// An install whose data is gone refuses to start, windowed or not, before any scene is built.
TEST_F(AppRun, MissingContentStopsAtStart) {
  ASSERT_EQ(setenv("VT_CONTENT_DIR", (dir / "no-content").c_str(), 1), 0);
  const int headless = run({"--headless", "--level", "1", "--autoplay"});
  const int windowed = run({"--level", "1"});
  const int version = run({"--version"});
  unsetenv("VT_CONTENT_DIR");
  EXPECT_EQ(headless, app::kContentMissing);
  EXPECT_EQ(windowed, app::kContentMissing);
  EXPECT_EQ(version, 0);  // --help and --version need no data
}

TEST_F(AppRun, ValuesOutOfRangeAndUnknownKnobsAreBadUsage) {
  std::string data = (dir / "data").string();
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
           {"--seconds", "inf"}, {"--seconds", "-1"}, {"--seconds", "1e300"}, {"--level", "0"},
           {"--level", "41"}, {"--level", "4294967297"}, {"--car", "-1"}, {"--ads.interstitial.fil=0"},
           {"--no-such-knob=1"}}) {
    SCOPED_TRACE(args[0]);
    args.insert(args.begin(), {"--headless", "--data-dir", data});
    EXPECT_EQ(run(args), 2);
  }
  // Knobs that name a setting, or one of the app's own, are taken.
  EXPECT_EQ(run({"--headless", "--data-dir", data, "--seconds", "0.1", "--ads.interstitial.fill=0", "--vsync=0"}), 0);
}

// The README's demo: a player's whole road, from launch through the start screen, the calendar,
// the menu and the showroom into level 1 and back to the level page with level 2 open.
TEST_F(AppRun, TheDemoTakesThePlayersRoadAndComesBackWithLevelTwoOpen) {
  EXPECT_EQ(run({"--headless", "--demo", "--data-dir", (dir / "demo").string()}), 0);
}

TEST(CommandLine, ParsesTheDocumentedOptions) {
  const char* argv[] = {"vantrova", "--headless", "--level", "12", "--car", "3", "--autoplay",
                        "--data-dir", "d", "--offline", "--ads-fill=0.5"};
  app::Options o;
  std::string error;
  ASSERT_TRUE(app::parseCommandLine(11, argv, o, error)) << error;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(*o.level, 12);
  EXPECT_EQ(*o.car, 3);
  EXPECT_TRUE(o.autoplay);
  EXPECT_TRUE(o.offline);
  EXPECT_EQ(o.extra, std::vector<std::string>{"ads-fill=0.5"});
  const char* both[] = {"vantrova", "--level", "2", "--free"};
  EXPECT_FALSE(app::parseCommandLine(4, both, o, error));
}

// The window's knobs are range-checked like every setting: one line and the default.
TEST(CommandLine, WindowKnobsOutsideTheirRangeKeepTheirDefaults) {
  struct Case {
    const char* knob;
    int width, height;
    bool vsync, fullscreen;
    bool logged;
  };
  for (const Case& c : {Case{"window-size=1920x1080", 1920, 1080, true, false, false},
                        Case{"window-size=99999999x2", 1280, 720, true, false, true},
                        Case{"window-size=-5x600", 1280, 720, true, false, true},
                        Case{"window-size=800x600junk", 1280, 720, true, false, true},
                        Case{"vsync=off", 1280, 720, false, false, false},
                        Case{"vsync=sometimes", 1280, 720, true, false, true},
                        Case{"fullscreen=yes", 1280, 720, true, true, false},
                        Case{"fullscreen=2", 1280, 720, true, false, true}}) {
    vt::test::ScopedLog captured;
    const app::WindowKnobs w = app::windowKnobs({c.knob});
    EXPECT_EQ(w.width, c.width) << c.knob;
    EXPECT_EQ(w.height, c.height) << c.knob;
    EXPECT_EQ(w.vsync, c.vsync) << c.knob;
    EXPECT_EQ(w.fullscreen, c.fullscreen) << c.knob;
    EXPECT_EQ(captured.log.count("its default is used"), c.logged ? 1u : 0u) << c.knob;
  }
}

}  // namespace
