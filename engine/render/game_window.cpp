#include "engine/render/game_window.h"

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <future>
#include <string_view>
#include <vector>

#include "engine/render/overlay_draw_list.h"
#include "engine/render/gamepad_mapping.h"
#include "engine/render/gl.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/render/ui_renderer.h"

namespace vt {

namespace {

// Key names as the game and scripts spell them: SDL's names in lower case ("escape", "up", "a",
// "space", "left shift").
std::string keyName(SDL_Keycode key) {
  std::string n = SDL_GetKeyName(key);
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return n;
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::open(Engine& engine, UiSystem& ui, const WindowOptions& o,
                                             std::string& error) {
  std::unique_ptr<GameWindow> w = startDisplay(o, error);
  if (w) w->attach(engine, ui);
  return w;
}

std::unique_ptr<GameWindow> GameWindow::startDisplay(const WindowOptions& o, std::string& error) {
#ifdef __GLIBC__
  // A software GL driver frees and allocates megabytes of vertex and bin memory every frame.
  // glibc hands the freed top of the heap back to the kernel each time, and the next frame
  // faults every page in again: 20,000 page faults a second and an eighth of a core. Keeping up
  // to 64 MB of freed heap in the process stops that.
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
  std::unique_ptr<GameWindow> w(new GameWindow());
  // Opening the font files needs no window: it runs while SDL and the GL driver start up.
  w->fonts_ = std::async(std::launch::async, [] { return std::make_unique<TextRenderer>(); });
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL could not start: ") + SDL_GetError();
    return nullptr;
  }
  w->sdlStarted_ = true;
#ifdef __EMSCRIPTEN__
  // WebGL 2.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // Touch screens also produce mouse events; the window handles fingers itself.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(o.width, 320), std::max(o.height, 180), flags);
  if (!w->window_) {
    error = std::string("no window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(w->window_, 480, 270);
  w->glContext_ = SDL_GL_CreateContext(w->window_);
  if (!w->glContext_) {
    error = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->glContext_);
  if (SDL_GL_SetSwapInterval(o.vsync ? 1 : 0) != 0 && o.vsync) logLine("window: no vsync on this display");
  SDL_GL_GetDrawableSize(w->window_, &w->width_, &w->height_);
  w->showPlainFrame();
  return w;
}

void GameWindow::showPlainFrame() {
  // The sky's horizon colour, so the picture only gains the world when the first frame follows.
  const Color c = SkyMaterial{}.horizon;
  glViewport(0, 0, width_, height_);
  glClearColor(c.r, c.g, c.b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(window_);
  firstShown_ = std::chrono::steady_clock::now();
}

void GameWindow::attach(Engine& engine, UiSystem& ui) {
  engine_ = &engine;
  ui_ = &ui;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // the game keeps no ImGui window layout
  ImGui_ImplSDL2_InitForOpenGL(window_, glContext_);
#ifdef __EMSCRIPTEN__
  ImGui_ImplOpenGL3_Init("#version 300 es");
#else
  ImGui_ImplOpenGL3_Init("#version 330 core");
#endif
  text_ = fonts_.get();
  text_->uploadAtlas();
  if (text_->fontCount() > 0) {
    // With our fonts, the only texel of ImGui's own atlas that is drawn is the white one solid
    // shapes read, so its font is built with a single glyph (it must have one; a full font costs
    // milliseconds at start-up). Sampled nearest, that texture costs a software rasteriser far
    // less per pixel; the glyph atlas would cost more, being one channel read through a swizzle.
    // Lines are drawn as polygons: textured lines need the baked line texels and linear filtering.
    static const ImWchar kSpaceOnly[] = {0x20, 0x20, 0};
    ImFontConfig config;
    config.GlyphRanges = kSpaceOnly;
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    atlas.Flags |= ImFontAtlasFlags_NoMouseCursors | ImFontAtlasFlags_NoBakedLines;
    atlas.AddFontDefault(&config);
    ImGui::GetStyle().AntiAliasedLinesUseTex = false;
    ImGui_ImplOpenGL3_CreateDeviceObjects();
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(atlas.TexID)));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }

  scene_ = std::make_unique<SceneRenderer>();
  textures_ = std::make_unique<TextureCache>();
  uiRenderer_ = std::make_unique<UiRenderer>(*text_, *textures_);
  SDL_GL_GetDrawableSize(window_, &width_, &height_);
  ui.setScreenSize(width_, height_);
  engine.addSystem(this);
  engine.setService<FrameCapture>(this);
  engine.setService<GamepadState>(&pad_);
  logLine("window: " + std::to_string(width_) + "x" + std::to_string(height_) + ", OpenGL " +
          reinterpret_cast<const char*>(glGetString(GL_VERSION)));
}

bool GameWindow::softwareRenderer() const { return ::softwareRenderer(); }

GameWindow::~GameWindow() {
  if (engine_) {
    engine_->removeSystem(this);
    if (engine_->service<FrameCapture>() == this) engine_->setService<FrameCapture>(nullptr);
    if (engine_->service<GamepadState>() == &pad_) engine_->setService<GamepadState>(nullptr);
  }
  // A window that never attached still has its font loader running; it must end first.
  if (fonts_.valid()) fonts_.wait();
  // Cleanup in the reverse order of creation: GL objects need the context, the context the window.
  uiRenderer_.reset();
  textures_.reset();
  text_.reset();
  scene_.reset();
  if (ImGui::GetCurrentContext()) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
  }
  if (gamepad_) SDL_GameControllerClose(gamepad_);
  if (glContext_) SDL_GL_DeleteContext(glContext_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_Quit();
}

void GameWindow::toggleFullscreen() {
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void GameWindow::resize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

ScreenOverlay* GameWindow::modalOverlay() const {
  const ScreenOverlays* overlays = engine_->service<ScreenOverlays>();
  return overlays ? overlays->modal() : nullptr;
}

void GameWindow::gamepadKey(const char* key, bool down) {
  if (std::string_view(key) == "escape" && backClosesAd(down)) return;
  engine_->input().queueKey(key, down);
}

bool GameWindow::backClosesAd(bool down) {
  ScreenOverlay* modal = modalOverlay();
  return modal && modal->back(down);
}

void GameWindow::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      closeRequested_ = true;
      engine_->app().quit();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine_->setFocus(false);
      // A full-screen ad keeps the game in the background; closing the ad brings it back.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !modalOverlay()) engine_->setFocus(true);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool down = e.type == SDL_KEYDOWN;
      SDL_Keycode k = e.key.keysym.sym;
      if (down && !e.key.repeat &&
          (k == SDLK_F11 || (k == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0))) {
        toggleFullscreen();
        break;
      }
      if (k == SDLK_ESCAPE && backClosesAd(down && !e.key.repeat)) break;
      if (!e.key.repeat) engine_->input().queueKey(keyName(k), down);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: {
      if (e.type != SDL_MOUSEMOTION && e.button.button == SDL_BUTTON_RIGHT && e.button.which != SDL_TOUCH_MOUSEID) {
        // On a desktop the right mouse button held and dragged sideways stands in for tilting.
        int ww = 1;
        SDL_GetWindowSize(window_, &ww, nullptr);
        if (e.type == SDL_MOUSEBUTTONDOWN) tiltDragX_ = e.button.x * static_cast<float>(width_) / std::max(ww, 1);
        else tiltDragX_.reset();
        break;
      }
      if (e.type == SDL_MOUSEMOTION ? e.motion.which == SDL_TOUCH_MOUSEID
                                    : e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID)
        break;
      // Mouse positions are in window points; the layout works in drawable pixels.
      int ww = 1, wh = 1;
      SDL_GetWindowSize(window_, &ww, &wh);
      float sx = static_cast<float>(width_) / std::max(ww, 1), sy = static_cast<float>(height_) / std::max(wh, 1);
      if (e.type == SDL_MOUSEMOTION)
        pointer(kMousePointer, PointerPhase::Move, e.motion.x * sx, e.motion.y * sy);
      else
        pointer(kMousePointer, e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                e.button.x * sx, e.button.y * sy);
      break;
    }
    case SDL_MOUSEWHEEL: {
      int mx = 0, my = 0, ww = 1, wh = 1;
      SDL_GetMouseState(&mx, &my);
      SDL_GetWindowSize(window_, &ww, &wh);
      // A sideways wheel scrolls as it points; an upright one scrolls a row back towards its start.
      float notches = e.wheel.x != 0 ? -static_cast<float>(e.wheel.x) : static_cast<float>(e.wheel.y);
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      ui_->queueWheel(mx * static_cast<float>(width_) / std::max(ww, 1), my * static_cast<float>(height_) / std::max(wh, 1),
                      notches);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                           : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                    : PointerPhase::Move;
      pointer(static_cast<int64_t>(e.tfinger.fingerId), phase, e.tfinger.x * width_, e.tfinger.y * height_);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      if (!gamepad_) openFirstGamepad();
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (gamepad_ && SDL_GameControllerFromInstanceID(e.cdevice.which) == gamepad_) {
        logLine(std::string("gamepad unplugged: ") + SDL_GameControllerName(gamepad_));
        SDL_GameControllerClose(gamepad_);
        gamepad_ = nullptr;
        openFirstGamepad();  // another one still plugged in takes over
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A: gamepadKey("return", down); break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK: gamepadKey("escape", down); break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: gamepadKey("up", down); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: gamepadKey("down", down); break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: gamepadKey("left", down); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: gamepadKey("right", down); break;
        default: break;
      }
      break;
    }
    default:
      break;
  }
}

void GameWindow::openFirstGamepad() {
  for (int i = 0; i < SDL_NumJoysticks() && !gamepad_; ++i) {
    if (!SDL_IsGameController(i)) continue;
    gamepad_ = SDL_GameControllerOpen(i);
    if (gamepad_) logLine(std::string("gamepad: ") + SDL_GameControllerName(gamepad_));
    else logLine(std::string("gamepad ") + std::to_string(i) + " could not be opened: " + SDL_GetError());
  }
}

void GameWindow::readGamepad() {
  RawGamepad raw;
  if (gamepad_ && SDL_GameControllerGetAttached(gamepad_)) {
    raw.connected = true;
    raw.leftX = SDL_GameControllerGetAxis(gamepad_, SDL_CONTROLLER_AXIS_LEFTX);
    raw.rightTrigger = SDL_GameControllerGetAxis(gamepad_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    raw.leftTrigger = SDL_GameControllerGetAxis(gamepad_, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    raw.buttonA = SDL_GameControllerGetButton(gamepad_, SDL_CONTROLLER_BUTTON_A) != 0;
    raw.rightShoulder = SDL_GameControllerGetButton(gamepad_, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) != 0;
  }
  pad_ = toGamepadState(raw);
}

TouchSurface* GameWindow::touchSurface() const {
  const ScreenOverlays* overlays = engine_->service<ScreenOverlays>();
  return overlays ? overlays->liveSurface() : nullptr;
}

void GameWindow::pointer(int64_t id, PointerPhase phase, float x, float y) {
  TouchSurface* surface = touchSurface();
  switch (phase) {
    case PointerPhase::Down: {
      if (surface && id != kMousePointer) surface->fingerDown();
      // Widgets and overlays lie above the touch surface: a page, a button or an ad under the
      // pointer takes the press, and so do widgets that refuse presses while the scene changes.
      bool widgets = ui_->overlayHit(x, y) || ui_->pressesBlocked() || ui_->hitTest(x, y);
      if (surface && !widgets && surface->pointerDown(id, x, y, width_, height_)) return;
      if (uiPointer_) return;  // the widgets follow one pointer at a time
      uiPointer_ = id;
      ui_->queuePointer({PointerPhase::Down, x, y});
      return;
    }
    case PointerPhase::Move:
      if (surface) surface->pointerMove(id, x, y, width_, height_);
      // A press the widgets hold may become a scroll (a pointer the surface took is never theirs).
      if (uiPointer_ == id) ui_->queuePointer({PointerPhase::Move, x, y});
      return;
    case PointerPhase::Up:
      if (surface && surface->pointerUp(id)) return;
      if (uiPointer_ != id) return;
      uiPointer_.reset();
      ui_->queuePointer({PointerPhase::Up, x, y});
      return;
  }
}

void GameWindow::feedTilt() {
  TouchSurface* surface = touchSurface();
  if (!surface) return;
  float tilt = 0;
  if (tiltDragX_) {
    // A drag of a quarter of the window's width is a full tilt.
    int mx = 0, ww = 1;
    SDL_GetMouseState(&mx, nullptr);
    SDL_GetWindowSize(window_, &ww, nullptr);
    float x = mx * static_cast<float>(width_) / std::max(ww, 1);
    tilt = std::clamp((x - *tiltDragX_) / std::max(1.0f, width_ / 4.0f), -1.0f, 1.0f);
  }
  surface->setTilt(tilt);
}

void GameWindow::pumpEvents() {
  // Gamepads are looked for once the first frame is up: scanning the devices takes tens of
  // milliseconds that the first picture should not wait for.
  if (framesDrawn_ == 1 && SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0 &&
      SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    logLine(std::string("gamepads unavailable: ") + SDL_GetError());
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
  bool keepOn = engine_->app().keepScreenOn();
  if (keepOn != screenSaverOff_) {
    if (keepOn) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
    screenSaverOff_ = keepOn;
  }
  SDL_GL_GetDrawableSize(window_, &width_, &height_);
  ui_->setScreenSize(width_, height_);
  readGamepad();
  feedTilt();
}

void GameWindow::draw(Engine& engine) {
  scene_->draw(engine, width_, height_);

  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width_), static_cast<float>(height_));
  io.DisplayFramebufferScale = ImVec2(1, 1);
  ImGui::NewFrame();
  // Touch surfaces lie under every widget and overlays over them, as they do for a press.
  const ScreenOverlays* overlays = engine.service<ScreenOverlays>();
  OverlayDrawList painter(*ImGui::GetBackgroundDrawList(), *text_);
  if (TouchSurface* surface = touchSurface()) surface->draw(painter, width_, height_);
  uiRenderer_->draw(engine, *ui_, *ImGui::GetBackgroundDrawList());
  if (overlays)
    for (const ScreenOverlay* o : overlays->all()) o->draw(painter, width_, height_);
  ImGui::Render();
  text_->uploadAtlas();  // glyphs first met while building the lists above
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());

  if (!pendingCapture_.empty()) {
    std::string path;
    path.swap(pendingCapture_);
    if (saveFrame(path)) logLine("screenshot saved to " + path);
  }
  SDL_GL_SwapWindow(window_);
  ++framesDrawn_;
}

bool GameWindow::saveFrame(const std::string& path) {
  std::vector<unsigned char> pixels(static_cast<size_t>(width_) * height_ * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // OpenGL's rows run bottom to top; PNG's top to bottom. The frame is opaque.
  std::vector<unsigned char> flipped(pixels.size());
  const size_t row = static_cast<size_t>(width_) * 4;
  for (int y = 0; y < height_; ++y)
    std::copy_n(pixels.data() + (height_ - 1 - y) * row, row, flipped.data() + y * row);
  for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  std::error_code ec;
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  if (!stbi_write_png(path.c_str(), width_, height_, 4, flipped.data(), static_cast<int>(row))) {
    logError("screenshot " + path + " could not be written");
    return false;
  }
  return true;
}

}  // namespace vt
