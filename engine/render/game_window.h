#pragma once
// The game's window on SDL2 with an OpenGL 3.3 core context. Each frame it draws the 3D world,
// then the widgets through ImGui's draw lists, saves a requested screenshot and presents.
//
// Implemented: a resizable landscape window (F11 or Alt+Enter toggles fullscreen), vsync when the
// driver offers it, mouse and touch presses on widgets (the first finger acts as the pointer),
// the keyboard (Escape is the back key), a gamepad (published as the GamepadState service for
// driving, plugged in or out at any time; its d-pad also acts as arrow keys, A as return, B and
// Back as escape), the touchscreen driving controls drawn and driven by mouse and fingers, focus
// lost and regained reported to the engine, and the screen-sleep setting honoured. The ads SDK's banners and full-screen ads are drawn above the widgets; while a
// full-screen ad is up the game stays in the background even if the window regains focus, and
// returns when the ad is closed; the back key closes such an ad instead of reaching the game.
// Left out: multi-touch gestures, the accelerometer (tilt steering follows the mouse instead),
// text entry, several windows.
#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/engine.h"
#include "engine/ui/frame_capture.h"
#include "engine/ui/ui_system.h"

struct SDL_Window;
union SDL_Event;
struct _SDL_GameController;

namespace vt {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool vsync = true;
  bool fullscreen = false;
  std::string title = "Vantrova";
};

class SceneRenderer;
class TextRenderer;
class TextureCache;
class UiRenderer;

class GameWindow : public EngineSystem, public FrameCapture {
 public:
  // Opens the window and joins the engine's frame; null (with `error`) when it cannot.
  static std::unique_ptr<GameWindow> open(Engine& engine, UiSystem& ui, const WindowOptions& options,
                                          std::string& error);
  // The same in two steps, so the game can be prepared on another thread while SDL and the GL
  // driver start, which is most of the wait for a first picture. `startDisplay` opens the window
  // and shows a plain frame in the sky's colour at once; `attach` builds the renderers and joins
  // the engine's frame, and must come before events are pumped or frames drawn.
  static std::unique_ptr<GameWindow> startDisplay(const WindowOptions& options, std::string& error);
  void attach(Engine& engine, UiSystem& ui);
  std::chrono::steady_clock::time_point plainFrameShown() const { return firstShown_; }
  // Whether the GL driver draws in software (Mesa's llvmpipe, softpipe or swrast).
  bool softwareRenderer() const;
  ~GameWindow() override;
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Reads the window's events into the engine's input queues; call before each frame.
  void pumpEvents();
  void draw(Engine& engine) override;
  void requestCapture(const std::string& path) override { pendingCapture_ = path; }

  bool closeRequested() const { return closeRequested_; }
  void toggleFullscreen();
  void resize(int width, int height);
  int drawableWidth() const { return width_; }
  int drawableHeight() const { return height_; }
  SDL_Window* sdlWindow() const { return window_; }

 private:
  GameWindow() = default;
  void showPlainFrame();
  void handle(const SDL_Event& e);
  void gamepadKey(const char* key, bool down);
  void openFirstGamepad();
  void readGamepad();
  // A press, move or release of the mouse (kMousePointer) or a finger, in drawable pixels: the driving
  // controls take it when it lands on one of them and no widget or ad is in the way.
  void pointer(int64_t id, PointerPhase phase, float x, float y);
  TouchSurface* touchSurface() const;  // the driving controls, when a level shows them
  void feedTilt();
  ScreenOverlay* modalOverlay() const;  // a full-screen ad, say
  bool backClosesAd(bool down);         // true when a modal overlay took the back key
  bool saveFrame(const std::string& path);

  Engine* engine_ = nullptr;  // set by attach
  UiSystem* ui_ = nullptr;
  bool sdlStarted_ = false;
  SDL_Window* window_ = nullptr;
  void* glContext_ = nullptr;
  std::unique_ptr<SceneRenderer> scene_;
  std::future<std::unique_ptr<TextRenderer>> fonts_;  // opened while the display starts
  std::unique_ptr<TextRenderer> text_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<UiRenderer> uiRenderer_;
  _SDL_GameController* gamepad_ = nullptr;
  GamepadState pad_;
  int width_ = 0, height_ = 0;
  std::optional<int64_t> uiPointer_;  // the mouse or the finger acting as the widgets' pointer
  std::optional<float> tiltDragX_;    // where the right mouse button went down, in drawable pixels
  bool closeRequested_ = false;
  bool screenSaverOff_ = false;
  std::string pendingCapture_;
  uint64_t framesDrawn_ = 0;
  std::chrono::steady_clock::time_point firstShown_;
};

}  // namespace vt
