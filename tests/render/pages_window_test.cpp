// The pages over a level drawn in a real window from their prefabs: a dark panel, the main
// action in its accent colour, won stars in gold, and a revive price the player cannot pay
// drawn without colour.
#ifdef VT_HAS_WINDOW
#include <gtest/gtest.h>
#include <stb_image.h>

#include "game/level/GameManager.h"
#include "game/scenes/GameContent.h"
#include "tests/render/window_fixture.h"

namespace vt::test {
namespace {

class PagesWindowTest : public WindowTest {
 protected:
  // The level scene with its loading cover gone and the page `path` shown over it.
  SceneObject& page(const char* path, int stars = 0) {
    game::registerGameContent(*engine);
    engine->prefs().setString("IsFirst", "false");
    EXPECT_TRUE(engine->scenes().switchNow("InGame"));
    frames(130);
    SceneObject* p = engine->find(path, true);
    EXPECT_NE(p, nullptr) << path;
    GameManager::StarCount = stars;  // as collected in this attempt
    p->setActive(true);
    frames(20);  // the panels have popped in
    return *p;
  }
  // The mean colour of a box of the window, in reference pixels (1280x720, y down).
  std::array<int, 3> colourAt(float x, float y, float half = 6) {
    std::string path = captureDir + "/frame.png";
    window->requestCapture(path);
    frames(1);
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 3);
    EXPECT_NE(data, nullptr);
    std::array<long, 3> sum{};
    long count = 0;
    const float sx = w / 1280.0f, sy = h / 720.0f;
    for (int py = static_cast<int>((y - half) * sy); py <= static_cast<int>((y + half) * sy); ++py)
      for (int px = static_cast<int>((x - half) * sx); px <= static_cast<int>((x + half) * sx); ++px) {
        const unsigned char* c = data + (static_cast<size_t>(py) * w + px) * 3;
        for (int k = 0; k < 3; ++k) sum[k] += c[k];
        ++count;
      }
    stbi_image_free(data);
    return {static_cast<int>(sum[0] / count), static_cast<int>(sum[1] / count), static_cast<int>(sum[2] / count)};
  }
  // The brightest pixel of a box (a label's letters), 0 to 255.
  int brightestAt(float x, float y, float halfW, float halfH) {
    std::string path = captureDir + "/frame.png";
    window->requestCapture(path);
    frames(1);
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 3);
    EXPECT_NE(data, nullptr);
    int best = 0;
    const float sx = w / 1280.0f, sy = h / 720.0f;
    for (int py = static_cast<int>((y - halfH) * sy); py <= static_cast<int>((y + halfH) * sy); ++py)
      for (int px = static_cast<int>((x - halfW) * sx); px <= static_cast<int>((x + halfW) * sx); ++px) {
        const unsigned char* c = data + (static_cast<size_t>(py) * w + px) * 3;
        best = std::max(best, (c[0] + c[1] + c[2]) / 3);
      }
    stbi_image_free(data);
    return best;
  }
};

TEST_F(PagesWindowTest, TheCompletePageShowsItsPanelStarsAndMainAction) {
  page("Canvas/Completepage", 2);
  // The panel is 1040 x 464 in the middle of the window: the stars in its left column.
  auto panel = colourAt(170, 300, 4);  // beside the stars
  EXPECT_LT(panel[0], 60);
  EXPECT_LT(panel[2], 80);
  auto next = colourAt(1104, 550);  // the "Next" button, right of and below its label
  EXPECT_GT(next[1], next[0] + 60) << "the main action is green";
  auto star = colourAt(248, 300, 3);  // the first star's body
  EXPECT_GT(star[0], 200);
  EXPECT_GT(star[1], 150);
  EXPECT_LT(star[2], 120) << "a won star is gold";
  auto third = colourAt(472, 300, 3);
  EXPECT_LT(third[0], 120) << "a star not won stays an empty shape";
}

TEST_F(PagesWindowTest, ARevivePriceThePlayerCannotPayIsDrawnWithoutColour) {
  engine->prefs().setInt("totalcash", 10);
  page("Canvas/WatchVid_Page");
  auto coins = colourAt(760, 417);  // the right half of the coins button
  EXPECT_LT(std::abs(coins[0] - coins[1]), 12) << "grey, not green";
  EXPECT_LT(std::abs(coins[1] - coins[2]), 12);
  auto video = colourAt(760, 304);  // the free-revive video button
  EXPECT_GT(video[0], 200);
  EXPECT_GT(video[1], 140);
  // Its label and coin are dimmed with it: "500 Coins" in full white read as an offer.
  EXPECT_LT(brightestAt(660, 417, 150, 16), 200) << "the price's label is drawn as bright as an offer";
  engine->prefs().setInt("totalcash", 5000);
  engine->find("Canvas/WatchVid_Page", true)->setActive(false);
  frames(2);
  engine->find("Canvas/WatchVid_Page", true)->setActive(true);
  frames(20);
  EXPECT_GT(brightestAt(660, 417, 150, 16), 230) << "a price the player can pay is drawn bright";
}

}  // namespace
}  // namespace vt::test
#endif
