// The game's executable and its window module (app/window_module.h), run as a player runs them:
// a headless run maps none of the window's libraries, nor OpenSSL; a windowed run loads the module
// and draws the game; a module that is missing is one line and the status of a damaged install,
// and one lying in the working folder is never taken instead.
#if defined(VT_HAS_WINDOW) && defined(VT_GAME_EXECUTABLE)
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/render/window_fixture.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string said;  // stdout and stderr
};

// `command` is run by the shell from `folder`; every path in it is the test's own.
Outcome runInShell(const fs::path& folder, const std::string& command) {
  Outcome o;
  const std::string line = "cd '" + folder.string() + "' && " + command + " 2>&1";
  FILE* out = popen(line.c_str(), "r");
  if (!out) return o;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, out)) o.said.append(buffer, n);
  const int status = pclose(out);
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return o;
}

class GameExecutable : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = vt::test::tempDir("vt-window-module");
    game = VT_GAME_EXECUTABLE;
    data = " --data-dir '" + (dir / "data").string() + "'";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
  std::string game, data;
};

TEST_F(GameExecutable, AHeadlessRunMapsNoWindowLibrary) {
  const Outcome o = runInShell(dir, "LD_DEBUG=files '" + game + "' --headless --level 1 --seconds 0.5" + data);
  ASSERT_EQ(o.status, 0) << o.said;
  ASSERT_NE(o.said.find("file=libc.so"), std::string::npos) << "the loader's list of files is missing:\n" << o.said;
  // Nor the network's, as it requests nothing: OpenSSL comes with the first request.
  for (const char* library : {"libSDL2", "libGL", "libEGL", "libasound", "libpulse", "libX11", "libharfbuzz",
                              "vantrova-window.so", "libssl", "libcrypto", "libcpp-httplib", "vantrova-web.so"})
    EXPECT_EQ(o.said.find(library), std::string::npos) << library << " was loaded by a headless run";
}

// The module binds to the executable's engine: were its class tables copies, the renderer would
// find no camera or mesh of the level and draw the sky alone.
TEST_F(GameExecutable, AWindowedRunLoadsItsModuleAndDrawsTheLevel) {
  if (vt::test::displayMissing()) GTEST_SKIP() << "no DISPLAY: windowed runs need Xvfb (the test command starts it)";
  const fs::path shot = dir / "level.png", script = dir / "script.txt";
  // Past the loading page, at the fixed step: the same frame on any machine.
  std::ofstream(script) << "wait 3\nscreenshot " << shot.string() << "\nwait 0.1\n";
  const Outcome o = runInShell(dir, "'" + game + "' --level 1 --window-size=640x360 --script '" + script.string() +
                                        "'" + data);
  ASSERT_EQ(o.status, 0) << o.said;
  EXPECT_NE(o.said.find("first frame drawn"), std::string::npos) << o.said;
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load(shot.c_str(), &w, &h, &n, 3);
  ASSERT_NE(pixels, nullptr) << o.said;
  // The sky's colour at the top left; the road, the car, the stands and the Play button differ.
  int differing = 0;
  for (int i = 0; i < w * h; ++i) {
    const unsigned char* p = pixels + 3 * i;
    if (std::abs(p[0] - pixels[0]) + std::abs(p[1] - pixels[1]) + std::abs(p[2] - pixels[2]) > 60) ++differing;
  }
  stbi_image_free(pixels);
  EXPECT_GT(differing, w * h / 4) << "the level was not drawn";
}

// A copy of the executable away from its install has no module beside it; a module in the
// working folder (or named by the environment) must not stand in for it.
TEST_F(GameExecutable, AMissingModuleIsOneLineAndTheWorkingFolderIsNeverLookedIn) {
  if (vt::test::displayMissing()) GTEST_SKIP() << "no DISPLAY: windowed runs need Xvfb (the test command starts it)";
  const fs::path bin = dir / "bin";
  fs::create_directories(bin);
  fs::copy_file(game, bin / "vantrova");
  fs::copy_file(fs::path(game).parent_path() / "vantrova-window.so", dir / "vantrova-window.so");
  const std::string env = "VT_CONTENT_DIR='" + std::string(VT_SOURCE_DIR) + "/content' LD_LIBRARY_PATH='" +
                          dir.string() + "' ";
  const Outcome o = runInShell(dir, env + "'" + (bin / "vantrova").string() + "' --level 1 --seconds 0.3" + data);
  EXPECT_EQ(o.status, 3) << o.said;
  ASSERT_NE(o.said.find("window module could not be loaded"), std::string::npos) << o.said;
  EXPECT_EQ(o.said.find('\n'), o.said.size() - 1) << "more than one line:\n" << o.said;
  EXPECT_EQ(o.said.find("first frame drawn"), std::string::npos) << o.said;
}

}  // namespace
#endif
