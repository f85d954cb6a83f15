#pragma once
// A real window under the test display. Without a display, every windowed test skips with a
// message instead of failing, so the suite still runs on a bare machine.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/render/game_window.h"
#include "engine/visuals/scene_visuals.h"
#include "engine/ui/ui_system.h"
#include "tests/core/test_support.h"

namespace vt::test {

// True when windowed tests cannot run here. The test command always starts a display and says
// so (VT_REQUIRE_DISPLAY=1): there a missing one fails the test instead of skipping it quietly.
inline bool displayMissing() {
  const char* display = std::getenv("DISPLAY");
  if (display && *display) return false;
  const char* required = std::getenv("VT_REQUIRE_DISPLAY");
  if (required && std::string(required) == "1") ADD_FAILURE() << "no DISPLAY, although the test command provides one";
  return true;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (displayMissing()) GTEST_SKIP() << "no DISPLAY: windowed tests need Xvfb (the test command starts it)";
    captureDir = tempDir("vt-window");
    engine = std::make_unique<Engine>(EngineConfig{"", false, false});
    ui = std::make_unique<UiSystem>(*engine);
    engine->setService<RenderSettings>(&settings);
    std::string error;
    window = GameWindow::open(*engine, *ui, WindowOptions{1280, 720, false, false, "test"}, error);
    ASSERT_TRUE(window) << error;
  }
  void TearDown() override {
    window.reset();
    ui.reset();
    engine.reset();
    std::error_code ec;
    if (!captureDir.empty()) std::filesystem::remove_all(captureDir, ec);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      window->pumpEvents();
      engine->frame(Time::kFixedFrame);
    }
  }

  // Queues a left-button press, release or drag to (x, y) in window pixels, as SDL reports a
  // real mouse; the next frame delivers it.
  void pushMouse(Uint32 type, float x, float y) {
    SDL_Event ev{};
    ev.type = type;
    if (type == SDL_MOUSEMOTION) {
      ev.motion.x = static_cast<Sint32>(x);
      ev.motion.y = static_cast<Sint32>(y);
      ev.motion.state = SDL_BUTTON_LMASK;
      ev.motion.windowID = SDL_GetWindowID(window->sdlWindow());
    } else {
      ev.button.button = SDL_BUTTON_LEFT;
      ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      ev.button.x = static_cast<Sint32>(x);
      ev.button.y = static_cast<Sint32>(y);
      ev.button.windowID = SDL_GetWindowID(window->sdlWindow());
    }
    SDL_PushEvent(&ev);
  }

  RenderSettings settings;
  std::string captureDir;  // this test's own folder for screenshots
  std::unique_ptr<Engine> engine;
  std::unique_ptr<UiSystem> ui;
  std::unique_ptr<GameWindow> window;
};

}  // namespace vt::test
