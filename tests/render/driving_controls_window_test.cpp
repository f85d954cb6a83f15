// The touchscreen driving controls in a real window, pressed and dragged with SDL's mouse events.
#ifdef VT_HAS_WINDOW
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <array>
#include <filesystem>

#include "engine/controls/touch_controls.h"
#include "tests/render/window_fixture.h"

namespace vt::test {
namespace {

class DrivingControlsWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped() || !window) return;
    controls = &engine->createObject("Controls_UI").addComponent<TouchDrivingControls>();
    frames(1);  // starts the controls, which read the stored steering mode
  }
  void mouse(Uint32 type, float x, float y) {
    pushMouse(type, x, y);
    frames(1);
  }
  // The centre of a zone in window pixels (the test window is the reference size).
  TouchDrivingControls::Zone zone(const std::string& name) const {
    for (const auto& z : controls->layout())
      if (z.name == name) return z;
    ADD_FAILURE() << "no zone " << name;
    return {};
  }

  // The frame's pixel at a window point, read back through a screenshot.
  std::array<int, 3> pixelAt(int x, int y) {
    std::string path = captureDir + "/frame.png";
    window->requestCapture(path);
    frames(1);
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 3);
    std::array<int, 3> rgb{};
    if (data && x < w && y < h)
      for (int i = 0; i < 3; ++i) rgb[i] = data[(static_cast<size_t>(y) * w + x) * 3 + i];
    stbi_image_free(data);
    return rgb;
  }

  TouchDrivingControls* controls = nullptr;
};

TEST_F(DrivingControlsWindowTest, ControlsAreDrawnWhileEnabledAndLightUpWhileHeld) {
  auto gas = zone("Gas");
  int x = static_cast<int>(gas.x + gas.w / 2), y = static_cast<int>(gas.y + gas.h * 0.2f);
  auto shown = pixelAt(x, y);
  controls->setEnabled(false);
  auto hidden = pixelAt(x, y);
  EXPECT_NE(shown, hidden);
  controls->setEnabled(true);
  mouse(SDL_MOUSEBUTTONDOWN, gas.x + gas.w / 2, gas.y + gas.h / 2);
  auto held = pixelAt(x, y);
  EXPECT_NE(held, shown);
  mouse(SDL_MOUSEBUTTONUP, gas.x + gas.w / 2, gas.y + gas.h / 2);
}

TEST_F(DrivingControlsWindowTest, ControlsPutAwayForKeysAreNotDrawnUntilAFingerTouchesTheScreen) {
  auto gas = zone("Gas");
  int x = static_cast<int>(gas.x + gas.w / 2), y = static_cast<int>(gas.y + gas.h * 0.2f);
  auto shown = pixelAt(x, y);
  controls->setEnabled(false);
  auto hidden = pixelAt(x, y);
  controls->setEnabled(true);
  controls->putAway();  // what the car's controls do while keys or a gamepad drive
  EXPECT_EQ(pixelAt(x, y), hidden);
  // A finger on the middle of the road, on no control at all.
  SDL_Event ev{};
  ev.type = SDL_FINGERDOWN;
  ev.tfinger.x = 0.5f;
  ev.tfinger.y = 0.5f;
  ev.tfinger.fingerId = 7;
  SDL_PushEvent(&ev);
  frames(1);
  EXPECT_EQ(pixelAt(x, y), shown);
  ev.type = SDL_FINGERUP;
  SDL_PushEvent(&ev);
  frames(1);
}

TEST_F(DrivingControlsWindowTest, PedalsAreHeldWhileTheMouseIsDownOnThem) {
  auto gas = zone("Gas");
  mouse(SDL_MOUSEBUTTONDOWN, gas.x + gas.w / 2, gas.y + gas.h / 2);
  EXPECT_EQ(controls->command().throttle, 1);
  mouse(SDL_MOUSEBUTTONUP, gas.x + gas.w / 2, gas.y + gas.h / 2);
  EXPECT_EQ(controls->command().throttle, 0);

  // The switch button changes the steering mode at once.
  auto sw = zone("SteeringSwitch");
  mouse(SDL_MOUSEBUTTONDOWN, sw.x + sw.w / 2, sw.y + sw.h / 2);
  mouse(SDL_MOUSEBUTTONUP, sw.x + sw.w / 2, sw.y + sw.h / 2);
  EXPECT_EQ(controls->mode(), SteeringMode::Tilt);
}

TEST_F(DrivingControlsWindowTest, DraggingTheWheelSteersAndAWidgetInFrontTakesThePress) {
  controls->setMode(SteeringMode::Wheel);
  auto wheel = zone("Wheel");
  float cx = wheel.x + wheel.w / 2, top = wheel.y + 10;
  mouse(SDL_MOUSEBUTTONDOWN, cx, top);
  mouse(SDL_MOUSEMOTION, cx + wheel.w / 2 - 10, wheel.y + wheel.h / 2);  // a quarter turn clockwise
  EXPECT_GT(controls->command().steer, 0.5f);
  mouse(SDL_MOUSEBUTTONUP, cx + wheel.w / 2 - 10, wheel.y + wheel.h / 2);

  // A full-window page over the controls (a pause page) keeps presses off the pedals.
  SceneObject& page = engine->createObject("Page");
  page.addComponent<Canvas>().sortOrder = 10;
  page.addComponent<Image>();
  auto gas = zone("Gas");
  mouse(SDL_MOUSEBUTTONDOWN, gas.x + gas.w / 2, gas.y + gas.h / 2);
  EXPECT_EQ(controls->command().throttle, 0);
  mouse(SDL_MOUSEBUTTONUP, gas.x + gas.w / 2, gas.y + gas.h / 2);
}

}  // namespace
}  // namespace vt::test
#endif
