// The window module is only built with -DVT_WINDOW=ON; headless builds compile this file empty.
#ifdef VT_HAS_WINDOW
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <set>

#include "engine/services/ads_objects.h"
#include "engine/services/ads_simulator.h"
#include "engine/services/ads_overlay.h"
#include "tests/render/stunt_track_scene.h"
#include "tests/render/window_fixture.h"

namespace vt::test {
namespace {

// Holds a decoded image as four bytes per pixel, rows packed without padding. at() does no bounds
// check, so x and y must lie inside the image. In a picture 800 wide, pixel (3, 2) starts at byte
// (2 * 800 + 3) * 4 = 6412.
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  const unsigned char* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

class RenderedWindowTest : public WindowTest {
 protected:
  // The request only names the file; the frame run after it writes the picture, so the two steps
  // can't be swapped. When the file can't be read the expectation fails, yet a Picture with no
  // pixels is still returned. Reusing a name overwrites the earlier capture.
  Picture capture(const std::string& name) {
    std::string path = captureDir + "/" + name + ".png";
    window->requestCapture(path);
    frames(1);
    Picture p;
    int n = 0;
    // The final 4 forces RGBA output whatever the file holds, which the stride in at() relies on;
    // n receives the file's own channel count.
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &n, 4);
    EXPECT_NE(data, nullptr) << path;
    if (data) {
      p.rgba.assign(data, data + static_cast<size_t>(p.width) * p.height * 4);
      stbi_image_free(data);
    }
    return p;
  }
  void clickAt(float x, float y) {
    pushMouse(SDL_MOUSEBUTTONDOWN, x, y);
    pushMouse(SDL_MOUSEBUTTONUP, x, y);
    frames(1);
  }
};

TEST_F(RenderedWindowTest, LevelSceneDrawsAFrameThatIsNotBlank) {
  buildStuntTrack(*engine);
  frames(2);
  Picture p = capture("level");
  ASSERT_EQ(p.width, window->drawableWidth());
  // Sky, track, car and widgets: a real frame has many colours; a blank or cleared one has one.
  std::set<uint32_t> colours;
  for (int y = 0; y < p.height; y += 7)
    for (int x = 0; x < p.width; x += 7) {
      const unsigned char* c = p.at(x, y);
      // Five bits per channel are kept, so near-identical shades count as one colour: (200, 40,
      // 40) becomes 25, 5, 5.
      colours.insert((c[0] >> 3) << 10 | (c[1] >> 3) << 5 | (c[2] >> 3));
    }
  EXPECT_GT(colours.size(), 40u);
  // The red car sits in the lower middle of the view.
  int red = 0;
  // Samples one pixel in nine, so more than 50 hits stands for roughly 450 red pixels.
  for (int y = p.height / 2; y < p.height; y += 3)
    for (int x = p.width / 3; x < 2 * p.width / 3; x += 3) {
      const unsigned char* c = p.at(x, y);
      if (c[0] > 150 && c[1] < 80 && c[2] < 80) ++red;
    }
  EXPECT_GT(red, 50);
}

TEST_F(RenderedWindowTest, MouseClickOnAButtonCallsItsHandlerUnlessTheEventSystemIsOff) {
  StuntTrack t = buildStuntTrack(*engine);
  int presses = 0;
  t.pause->onClick.push_back([&] { ++presses; });
  frames(1);
  ScreenRect r;
  ASSERT_TRUE(ui->screenRect(t.pause->gameObject(), r));
  clickAt(r.centerX(), r.centerY());
  EXPECT_EQ(presses, 1);

  // The same point is clicked with the system off and then on again. A final count of 2, not 3,
  // also shows that the ignored click was dropped rather than kept for later.
  t.eventSystem->setEnabled(false);
  clickAt(r.centerX(), r.centerY());
  EXPECT_EQ(presses, 1);
  t.eventSystem->setEnabled(true);
  clickAt(r.centerX(), r.centerY());
  EXPECT_EQ(presses, 2);
}

TEST_F(RenderedWindowTest, ResizeKeepsTheLayoutInsideTheWindow) {
  buildStuntTrack(*engine);
  for (auto [w, h] : {std::pair{800, 600}, std::pair{1600, 720}}) {
    window->resize(w, h);
    // Gives up after 20 rounds. Only the width is watched here; the assertions below check both
    // dimensions once waiting ends.
    for (int i = 0; i < 20 && window->drawableWidth() != w; ++i) {
      SDL_Delay(5);  // the X server applies the size asynchronously
      frames(1);
    }
    ASSERT_EQ(window->drawableWidth(), w);
    ASSERT_EQ(window->drawableHeight(), h);
    engine->forEachObject([&](SceneObject& o) {
      ScreenRect r;
      if (!o.getComponent<RectTransform>() || !ui->screenRect(o, r)) return;
      EXPECT_GE(r.x0, 0) << o.path();
      EXPECT_GE(r.y0, 0) << o.path();
      EXPECT_LE(r.x1, w) << o.path();
      EXPECT_LE(r.y1, h) << o.path();
    });
    Picture p = capture("resized");
    EXPECT_EQ(p.width, w);
  }
}

// The share of a rectangle's pixels for which `match` holds.
template <class F>
double shareOf(const Picture& p, const ScreenRect& r, F match) {
  int hits = 0, all = 0;
  // The two-pixel inset keeps borders out of the sample, and `all` goes up in the loop header so
  // misses count too. For y0 = 0 and y1 = 50 the rows are 2, 5 ... 47. The rectangle must lie
  // inside the picture.
  for (int y = static_cast<int>(r.y0) + 2; y < static_cast<int>(r.y1) - 2; y += 3)
    for (int x = static_cast<int>(r.x0) + 2; x < static_cast<int>(r.x1) - 2; x += 3, ++all)
      if (match(p.at(x, y))) ++hits;
  return all ? static_cast<double>(hits) / all : 0;
}

TEST_F(RenderedWindowTest, AdsAreDrawnOverTheGameAndTheCloseControlWorksByMouse) {
  buildStuntTrack(*engine);
  ads::SimulatorOptions o;
  o.latency = 0;
  // With automatic closing off, the ad can leave the screen only through the click made below.
  o.autoClose = false;
  ads::AdsSimulator sdk(*engine, o);
  // The engine holds a bare pointer to this local object, so it is unset at the end, before sdk
  // goes out of scope.
  engine->setService<ads::AdsSimulator>(&sdk);
  ads::BannerView banner(sdk, "top", ads::AdSize::banner(), ads::AdPosition::Top);
  banner.loadAd({});
  banner.show();
  ads::InterstitialAd ad(sdk, "inter");
  ad.loadAd({});
  frames(2);
  AdLayout l = layoutAds(sdk.snapshot(), window->drawableWidth(), window->drawableHeight());
  ASSERT_EQ(l.banners.size(), 1u);
  // Copied because l is assigned again below, while this area is still needed to show that the ad
  // covers the banner.
  const ScreenRect top = l.banners[0].rect;
  auto bannerWhite = [](const unsigned char* c) { return c[0] > 230 && c[1] > 230 && c[2] > 240; };
  Picture p = capture("banner");
  EXPECT_GT(shareOf(p, top, bannerWhite), 0.6);

  ad.show();
  frames(1);
  ASSERT_TRUE(sdk.snapshot().fullScreen);
  p = capture("interstitial");
  // The layout is computed afresh because the close control's rectangle comes with the full-screen
  // ad.
  l = layoutAds(sdk.snapshot(), window->drawableWidth(), window->drawableHeight());
  // The ad's page covers the game and its banner: a deep blue to purple, nothing else.
  auto page = [](const unsigned char* c) { return c[2] > 80 && c[2] > c[1] + 30 && c[0] < 90; };
  EXPECT_GT(shareOf(p, {0, 0, 200, 200}, page), 0.95);
  EXPECT_LT(shareOf(p, top, bannerWhite), 0.3);
  EXPECT_GT(shareOf(p, l.fullScreen->close, [](const unsigned char* c) { return c[0] > 200 && c[1] > 200; }), 0.02);

  clickAt(l.fullScreen->close.centerX(), l.fullScreen->close.centerY());
  frames(1);
  EXPECT_FALSE(sdk.snapshot().fullScreen);
  EXPECT_TRUE(engine->app().focused());
  engine->setService<ads::AdsSimulator>(nullptr);
}

}  // namespace
}  // namespace vt::test
#endif  // VT_HAS_WINDOW
