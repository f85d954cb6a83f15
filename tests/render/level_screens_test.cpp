// The level as a player sees it in a window: the start countdown is drawn, picture by picture.
#ifdef VT_HAS_WINDOW
#include <gtest/gtest.h>
#include <stb_image.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/window_run.h"
#include "tests/render/window_fixture.h"

namespace {

namespace fs = std::filesystem;

// The mean colour of a small square of a PNG where the countdown's disc stands (in the middle,
// 184 of 720 reference pixels from the top, radius 72), left of the digit on it.
std::array<double, 3> discColour(const std::string& path, int half = 8) {
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 3);
  std::array<double, 3> sum{};
  if (!data) return sum;
  const float scale = h / 720.0f;
  const int cx = static_cast<int>(w / 2 - 48 * scale), cy = static_cast<int>(184 * scale);
  int count = 0;
  for (int y = cy - half; y < cy + half; ++y)
    for (int x = cx - half; x < cx + half; ++x, ++count)
      for (int c = 0; c < 3; ++c) sum[c] += data[(static_cast<size_t>(y) * w + x) * 3 + c];
  stbi_image_free(data);
  for (double& s : sum) s /= count;
  return sum;
}

bool darkDisc(const std::array<double, 3>& c) { return c[0] < 60 && c[1] < 60 && c[2] < 70; }

TEST(LevelScreens, TheCountdownIsDrawnWhenItsPicturesAreShown) {
  if (vt::test::displayMissing()) GTEST_SKIP() << "no DISPLAY: windowed runs need Xvfb (the test command starts it)";
  const fs::path dir = vt::test::tempDir("vt-level-screens");
  const std::string data = (dir / "data").string(), script = (dir / "script.txt").string();
  auto shot = [&](const char* name) { return (dir / name).string(); };
  // The pictures appear 4.05, 5.3, 6.55 and 7.8 s into the level; the countdown ends at 8.8 s.
  std::ofstream(script) << "wait 3.9\nscreenshot " << shot("before.png") << "\nwait 0.35\nscreenshot " << shot("three.png")
                        << "\nwait 1.25\nscreenshot " << shot("two.png") << "\nwait 3.5\nscreenshot " << shot("after.png")
                        << "\n";
  std::vector<std::string> args{"vantrova", "--data-dir", data, "--level", "2", "--script", script};
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  ASSERT_EQ(app::runMain(static_cast<int>(argv.size()), argv.data(), &app::runWindowed), 0);
  EXPECT_FALSE(darkDisc(discColour(shot("before.png"))));
  EXPECT_TRUE(darkDisc(discColour(shot("three.png")))) << "the 3 is not on screen";
  EXPECT_TRUE(darkDisc(discColour(shot("two.png")))) << "the 2 is not on screen";
  EXPECT_FALSE(darkDisc(discColour(shot("after.png")))) << "the countdown stays after the clock started";
  fs::remove_all(dir);
}

}  // namespace
#endif
