#pragma once
// What lies on screen without being one of the game's widgets. Overlays (the ads SDK's views:
// banners, full-screen ads) lie over every widget; touch surfaces (the touch driving controls)
// lie over the 3D view and under every widget, and follow fingers. A module registers them with
// the engine's ScreenOverlays; the UI and the window route presses to them and draw them through
// an OverlayPainter, so neither the UI nor the window knows what they show.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace vt {

// A rectangle in window pixels, y pointing down.
struct ScreenRect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float width() const { return x1 - x0; }
  float height() const { return y1 - y0; }
  float centerX() const { return (x0 + x1) / 2; }
  float centerY() const { return (y0 + y1) / 2; }
  bool contains(float x, float y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// Strips along the window's edges, in window pixels, that something else keeps for itself (a
// banner ad): the game's layouts keep their widgets clear of them.
struct ScreenInsets {
  float top = 0, bottom = 0, left = 0, right = 0;
  bool operator==(const ScreenInsets&) const = default;
  bool empty() const { return top <= 0 && bottom <= 0 && left <= 0 && right <= 0; }
  // Each edge the wider of the two.
  ScreenInsets max(const ScreenInsets& o) const {
    return {top > o.top ? top : o.top, bottom > o.bottom ? bottom : o.bottom, left > o.left ? left : o.left,
            right > o.right ? right : o.right};
  }
};

enum class TextAlign { Left, Center, Right };

// Drawing in window pixels, for overlays. The window implements it over its draw lists.
class OverlayPainter {
 public:
  virtual ~OverlayPainter() = default;
  virtual void fillRect(const ScreenRect& r, Color c, float cornerRadius = 0) = 0;
  virtual void fillRectGradient(const ScreenRect& r, Color top, Color bottom) = 0;
  virtual void strokeRect(const ScreenRect& r, Color c, float thickness, float cornerRadius = 0) = 0;
  virtual void fillTriangle(float x0, float y0, float x1, float y1, float x2, float y2, Color c) = 0;
  virtual void fillCircle(float cx, float cy, float radius, Color c) = 0;
  virtual void strokeCircle(float cx, float cy, float radius, Color c, float thickness) = 0;
  virtual void line(float x0, float y0, float x1, float y1, Color c, float thickness) = 0;
  virtual void text(std::string_view utf8, const ScreenRect& box, int pixelSize, Color c, TextAlign align,
                    bool wrap) = 0;
};

// The part of an overlay a press meets: a kind the overlay gives meaning to (0: none) and the id
// of what is there.
struct OverlayPart {
  int kind = 0;
  uint64_t id = 0;
  explicit operator bool() const { return kind != 0; }
  bool operator==(const OverlayPart&) const = default;
};

class ScreenOverlay {
 public:
  virtual ~ScreenOverlay() = default;
  // What a press at a window point meets; any part takes the press from everything below it.
  virtual OverlayPart partAt(float x, float y, int width, int height) const = 0;
  // A press released on the part it took: what a tap there does.
  virtual void click(const OverlayPart& part) = 0;
  // What covers a widget, as a player would say it ("a banner ad"), for scripts' messages.
  virtual std::string describe(const OverlayPart& part) const = 0;
  virtual void draw(OverlayPainter& painter, int width, int height) const = 0;
  // Whether it covers the whole screen now (the app is then in the background, as on a phone).
  virtual bool modal() const { return false; }
  // The device's back key, while the overlay is modal: true when it took the key (closing). A
  // release is never taken from the game, which may have seen the press.
  virtual bool back(bool /*down*/) { return false; }
  // The edge strips it keeps while it shows (a banner along the top): reserved space, which
  // every canvas and the driving controls lay out clear of.
  virtual ScreenInsets reserved(int /*width*/, int /*height*/) const { return {}; }
  // A number that moves whenever what reserved() answers may have changed (for the same window
  // size), so the UI asks again only then. 0, the default, means the overlay cannot tell: it is
  // asked every frame.
  virtual uint64_t reservedStamp() const { return 0; }
};

// The pointer id of the mouse; fingers have the touchscreen's ids.
constexpr int64_t kMousePointer = std::numeric_limits<int64_t>::min();

class TouchSurface {
 public:
  virtual ~TouchSurface() = default;
  // Whether it is on screen and takes fingers now.
  virtual bool live() const = 0;
  // A pointer pressed where no widget or overlay lies: true when it landed on the surface, which
  // then keeps it until it is lifted.
  virtual bool pointerDown(int64_t pointer, float x, float y, int width, int height) = 0;
  virtual void pointerMove(int64_t pointer, float x, float y, int width, int height) = 0;
  // True when the surface had kept the pointer.
  virtual bool pointerUp(int64_t pointer) = 0;
  // A finger touched the screen, wherever it landed.
  virtual void fingerDown() {}
  // The device's tilt, -1..1 (a desktop stands in with a sideways drag).
  virtual void setTilt(float /*tilt*/) {}
  virtual void draw(OverlayPainter& painter, int width, int height) const = 0;
};

// The overlays and touch surfaces of a run, bottom first: an engine service
// (Engine::ownedService).
class ScreenOverlays {
 public:
  struct Hit {
    ScreenOverlay* overlay = nullptr;
    OverlayPart part;
    explicit operator bool() const { return overlay && part; }
    bool operator==(const Hit&) const = default;
  };

  void add(ScreenOverlay* overlay) {
    overlays_.push_back(overlay);
    ++changes_;
  }
  void remove(ScreenOverlay* overlay) {
    std::erase(overlays_, overlay);
    ++changes_;
  }
  const std::vector<ScreenOverlay*>& all() const { return overlays_; }

  void addSurface(TouchSurface* surface) { surfaces_.push_back(surface); }
  void removeSurface(TouchSurface* surface) { std::erase(surfaces_, surface); }
  const std::vector<TouchSurface*>& surfaces() const { return surfaces_; }
  // The newest surface that takes fingers now, or null.
  TouchSurface* liveSurface() const {
    for (auto it = surfaces_.rbegin(); it != surfaces_.rend(); ++it)
      if ((*it)->live()) return *it;
    return nullptr;
  }

  // The topmost overlay that covers the whole screen, or null.
  ScreenOverlay* modal() const {
    for (auto it = overlays_.rbegin(); it != overlays_.rend(); ++it)
      if ((*it)->modal()) return *it;
    return nullptr;
  }

  // The space every overlay keeps for itself, edge by edge.
  ScreenInsets reserved(int width, int height) const {
    ScreenInsets out;
    for (const ScreenOverlay* o : overlays_) out = out.max(o->reserved(width, height));
    return out;
  }
  // With changes(), a number that moves whenever reserved() may answer otherwise for the same
  // window size; 0 when some overlay cannot tell. Each overlay's stamp only grows, so while the
  // list stays the same their sum moves whenever one of them does.
  uint64_t reservedStamp() const {
    uint64_t sum = 1;
    for (const ScreenOverlay* o : overlays_) {
      const uint64_t stamp = o->reservedStamp();
      if (stamp == 0) return 0;
      sum += stamp;
    }
    return sum;
  }
  // Counts the overlays added and removed.
  uint64_t changes() const { return changes_; }

  // The topmost overlay part at a point, or none.
  Hit at(float x, float y, int width, int height) const {
    for (auto it = overlays_.rbegin(); it != overlays_.rend(); ++it)
      if (OverlayPart p = (*it)->partAt(x, y, width, height)) return {*it, p};
    return {};
  }

 private:
  std::vector<ScreenOverlay*> overlays_;
  std::vector<TouchSurface*> surfaces_;
  uint64_t changes_ = 1;  // overlays added or removed
};

// A tap at a window point as the UI routes it: overlays first, then the widgets. The UI
// provides it, so a module that cannot see the UI (the ads' script command) can still tap.
class TapRouter {
 public:
  virtual ~TapRouter() = default;
  // The overlay part that took the tap, or none when it reached the widgets (or nothing).
  virtual ScreenOverlays::Hit tap(float x, float y) = 0;
  // The window size in pixels that taps and overlays are laid out in.
  virtual int screenWidth() const = 0;
  virtual int screenHeight() const = 0;
};

}  // namespace vt
