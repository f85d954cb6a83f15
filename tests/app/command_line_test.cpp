// The executable's exit statuses: 0 done, 1 a failed script check, 2 bad usage, 3 no usable
// content folder.
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "core/test_support.h"
#include "app/game_app.h"
#include "game/content/ContentCheckMemory.h"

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

// A scene the game can load that does not build is damaged content, found at start by the game's
// own loader with its limits: status 3 and one line naming the file, never an empty scene.
TEST_F(AppRun, ASceneThatDoesNotBuildStopsAtStartWithOneLine) {
  const fs::path content = dir / "content";
  ASSERT_EQ(setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1), 0);
  const std::string record = game::defaultContentCheckRecord();
  struct Case {
    const char* what;
    const char* file;  // under scenes/
    std::string text;  // empty: the file is removed
    const char* named;
  };
  const Case cases[] = {
      {"the launch scene gone", "launch.json", "", "scene launch.json: cannot read launch.json"},
      {"an unknown class", "launch.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
       "scene launch.json: A: unknown class \"Nope\""},
      {"nested 400,000 deep", "launch.json", "{\"objects\": " + std::string(400000, '[') + std::string(400000, ']') + "}",
       "scene launch.json: launch.json nests deeper than 64 levels"},
      {"a page prefab broken", "menus/exit_page.json", R"({"objects": [{"name": "P", "bogus": 1}]})",
       "unknown key \"bogus\""},
      {"a file built by code broken", "pages/save_notice.json", R"({"objects": [{"name": "N", "components": [{"type": "Text", "size": "big"}]}]})",
       "scene pages/save_notice.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(content);
    fs::copy(fs::path(VT_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    if (c.text.empty()) fs::remove(content / "scenes" / c.file);
    else std::ofstream(content / "scenes" / c.file) << c.text;
    ASSERT_EQ(setenv("VT_CONTENT_DIR", content.c_str(), 1), 0);
    testing::internal::CaptureStderr();
    const int status = run({"--headless", "--data-dir", (dir / "data").string(), "--seconds", "0.1"});
    const std::string said = testing::internal::GetCapturedStderr();
    // A failed start is not remembered as a pass: the next start says the same.
    testing::internal::CaptureStderr();
    const int again = run({"--headless", "--data-dir", (dir / "data").string(), "--seconds", "0.1"});
    const std::string saidAgain = testing::internal::GetCapturedStderr();
    unsetenv("VT_CONTENT_DIR");
    EXPECT_EQ(status, app::kContentMissing) << said;
    EXPECT_EQ(again, app::kContentMissing) << saidAgain;
    EXPECT_EQ(game::ContentCheckMemory(content.string(), record).vouched(), false);
    const size_t at = said.find("is damaged: ");
    ASSERT_NE(at, std::string::npos) << said;
    EXPECT_EQ(said.find("is damaged: ", at + 1), std::string::npos) << said;
    const std::string line = said.substr(said.rfind('\n', at) + 1, said.find('\n', at) - said.rfind('\n', at) - 1);
    EXPECT_NE(line.find(c.named), std::string::npos) << line;
    EXPECT_NE(line.find("reinstall the game"), std::string::npos) << line;
  }
  // A copy that builds is remembered, files and scenes, so the next start checks neither.
  fs::remove_all(content);
  fs::copy(fs::path(VT_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
  ASSERT_EQ(setenv("VT_CONTENT_DIR", content.c_str(), 1), 0);
  EXPECT_EQ(run({"--headless", "--data-dir", (dir / "data").string(), "--seconds", "0.1"}), 0);
  unsetenv("VT_CONTENT_DIR");
  EXPECT_TRUE(game::ContentCheckMemory(content.string(), record).vouched());
  unsetenv("XDG_CACHE_HOME");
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
