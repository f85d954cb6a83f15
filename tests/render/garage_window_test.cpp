// The garages in a real window: the menu's garage page and the showroom draw a full frame, and a
// mouse drag through SDL turns the showroom's turntable. Set VT_SCREENSHOT_DIR to keep the
// pictures for a look.
#ifdef VT_HAS_WINDOW
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/services/localization.h"
#include "game/menus/Turntable.h"
#include "game/scenes/GameContent.h"
#include "tests/menus/garage_fixture.h"
#include "tests/render/window_fixture.h"

namespace vt::test {
namespace {

class GarageWindowTest : public WindowTest {
 protected:
  // A skip in the base SetUp only returns from the base function, so this one checks IsSkipped
  // itself; without that it would go on to use an engine that was never created.
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    game::registerGameContent(*engine);
    localization.setFolder(game::contentDir() + "/lang");
    localization.setLanguage("en");
    // The same object answers for both services. The engine gets only its address, which stays
    // valid because TearDown resets the engine before the fixture's members are destroyed.
    engine->setService<Localization>(&localization);
    engine->setService<TextCatalog>(&localization);
  }
  // Saves the next frame and counts its colours (a blank or cleared frame has one).
  size_t colours(const std::string& name) {
    const std::string path = captureDir + "/" + name + ".png";
    // This only asks for a picture; the frame run next writes it, so the file must not be read
    // before that.
    window->requestCapture(path);
    frames(1);
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    EXPECT_NE(data, nullptr) << path;
    if (!data) return 0;
    std::set<uint32_t> seen;
    for (int y = 0; y < h; y += 7)
      for (int x = 0; x < w; x += 7) {
        const unsigned char* c = data + (static_cast<size_t>(y) * w + x) * 4;
        // Keeps the top five bits of each channel, so shades within the same step of 8 count as
        // one: reds 200 and 207 both give 25. Slight noise then can't pass for a rich picture.
        seen.insert((c[0] >> 3) << 10 | (c[1] >> 3) << 5 | (c[2] >> 3));
      }
    stbi_image_free(data);
    // TearDown deletes captureDir, so pictures to keep are copied out here. Errors go into ec and
    // do not fail the test.
    if (const char* keep = std::getenv("VT_SCREENSHOT_DIR")) {
      std::error_code ec;
      std::filesystem::create_directories(keep, ec);
      std::filesystem::copy_file(path, std::filesystem::path(keep) / (name + ".png"),
                                 std::filesystem::copy_options::overwrite_existing, ec);
    }
    return seen.size();
  }
  Localization localization;
};

TEST_F(GarageWindowTest, TheMenusGaragePageDrawsTheCarAndItsPanels) {
  registerTestScene(*engine, captureDir, "GaragePage",
                    R"({"objects": [{"prefab": "menus/car_selection.json", "name": "CarSelection"}]})");
  engine->prefs().setInt("totalcash", 4200);
  engine->scenes().loadScene("GaragePage");
  frames(3);
  EXPECT_EQ(activeCamera(*engine), engine->resolve("CarSelection/GarageCamera")->getComponent<Camera>());
  EXPECT_GT(colours("garage_page"), 60u);
}

TEST_F(GarageWindowTest, TheShowroomDrawsAndTurnsUnderAMouseDrag) {
  engine->scenes().loadScene("MyCarSelection");
  frames(70);  // the cars come a second in
  EXPECT_GT(colours("showroom"), 60u);
  Turntable* table = engine->resolve("Turntable")->getComponent<Turntable>();
  ScreenRect r;
  ASSERT_TRUE(ui->screenRect(*engine->resolve("Canvas/DragSurface"), r));
  pushMouse(SDL_MOUSEBUTTONDOWN, r.centerX(), r.centerY());
  frames(1);
  // Read after the press has had its own frame, so the difference below covers the drag alone.
  const float before = table->heading();
  for (int i = 1; i <= 5; ++i) {
    pushMouse(SDL_MOUSEMOTION, r.centerX() + i * 40.0f, r.centerY());
    frames(1);
  }
  // Released where the last move ended (5 * 40 = 200), so the release adds no distance.
  pushMouse(SDL_MOUSEBUTTONUP, r.centerX() + 200, r.centerY());
  frames(1);
  // Adding 360 before fmod handles a heading that wraps: from 350 to 10 gives -340 + 360 = 20.
  const float turned = std::fmod(table->heading() - before + 360.0f, 360.0f);
  // Window pixels are scaled to a 1280-wide reference: on a drawable 2560 wide, the 200 pixels
  // count as 100.
  EXPECT_NEAR(turned, 200 * table->degreesPerPixel * 1280.0f / window->drawableWidth(), 1.0f);
}

}  // namespace
}  // namespace vt::test
#endif
