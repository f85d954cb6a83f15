// The window module is only built with -DVT_WINDOW=ON; headless builds compile this file empty.
#ifdef VT_HAS_WINDOW
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <set>

#include "tests/render/stunt_track_scene.h"
#include "tests/render/window_fixture.h"

namespace vt::test {
namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  const unsigned char* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

class RenderedWindowTest : public WindowTest {
 protected:
  Picture capture(const std::string& name) {
    std::string path = (std::filesystem::temp_directory_path() / ("vt-window-" + name + ".png")).string();
    window->requestCapture(path);
    frames(1);
    Picture p;
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &n, 4);
    EXPECT_NE(data, nullptr) << path;
    if (data) {
      p.rgba.assign(data, data + static_cast<size_t>(p.width) * p.height * 4);
      stbi_image_free(data);
    }
    return p;
  }
  void clickAt(float x, float y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event ev{};
      ev.type = type;
      ev.button.button = SDL_BUTTON_LEFT;
      ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      ev.button.x = static_cast<Sint32>(x);
      ev.button.y = static_cast<Sint32>(y);
      ev.button.windowID = SDL_GetWindowID(window->sdlWindow());
      SDL_PushEvent(&ev);
    }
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
      colours.insert((c[0] >> 3) << 10 | (c[1] >> 3) << 5 | (c[2] >> 3));
    }
  EXPECT_GT(colours.size(), 40u);
  // The red car sits in the lower middle of the view.
  int red = 0;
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

}  // namespace
}  // namespace vt::test
#endif  // VT_HAS_WINDOW
