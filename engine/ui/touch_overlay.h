#pragma once
// Helpers for controls drawn straight over the game rather than built from widgets: the held
// pedals, arrow buttons and the draggable steering wheel of the driving controls. Their layout is
// given on the 1280x720 reference screen (origin top left, y down, as a touch reports it).
//
// EdgePlacement puts such a rectangle onto a window of any shape: it keeps to the edge the
// rectangle names (its anchor), or else to the edge its centre is nearest to (left, centre or
// right third; top, middle or bottom third), and scales by
// the same factor as a canvas (the geometric mean of the width and height ratios), so pedals stay
// under the thumbs on a wide phone and the wheel stays round.
//
// OverlayTouches remembers which pointers landed on such a control. A finger keeps to the
// control it pressed until it is lifted, and its moves are mapped back with the same edge, so a
// wheel drag stays continuous even when the finger wanders across the screen.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/ui/ui_system.h"

namespace vt {

struct ReferenceRect {
  float x = 0, y = 0, w = 0, h = 0;  // reference pixels, origin top left
  // The edge it keeps to: 0 left or top, 0.5 centre, 1 right or bottom; negative: the nearest.
  float anchorX = -1, anchorY = -1;
  bool contains(float px, float py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};

struct ReferencePoint {
  float x = 0, y = 0;
};

class EdgePlacement {
 public:
  static constexpr float kReferenceWidth = 1280, kReferenceHeight = 720;

  // `reserved`: edge strips kept by something else (UiSystem::reserved); the edges the rectangles
  // keep to are then the edges of what is left, at the same scale.
  EdgePlacement(int screenWidth, int screenHeight, ScreenInsets reserved = {});
  float scale() const { return scale_; }  // window pixels per reference pixel

  // Which edge a rectangle keeps to: 0 (left or top), 0.5 (centre) or 1 (right or bottom).
  struct Anchor {
    float x = 0, y = 0;
    bool operator==(const Anchor&) const = default;
  };
  static Anchor anchorOf(const ReferenceRect& r);

  ScreenRect place(const ReferenceRect& r) const;
  ReferencePoint toReference(Anchor a, float screenX, float screenY) const;

 private:
  float width_, height_, scale_;
  ScreenInsets reserved_;
};

class OverlayTouches {
 public:
  // Pointer ids: the mouse, or a touchscreen finger's id.
  static constexpr int64_t kMouse = kMousePointer;

  struct Landing {
    int slot = 0;  // a small number that tells this pointer apart while it is held
    ReferencePoint point;
  };

  // A press at a window point: when it lands on one of `zones` the pointer is kept and the
  // reference point returned; otherwise nothing, and the pointer belongs to the widgets.
  std::optional<Landing> down(int64_t pointer, float screenX, float screenY, const std::vector<ReferenceRect>& zones,
                              const EdgePlacement& placement);
  // A move of a kept pointer, mapped with the edge it pressed; nothing for other pointers.
  std::optional<Landing> move(int64_t pointer, float screenX, float screenY, const EdgePlacement& placement) const;
  // The slot of a kept pointer as it is lifted, and forgets it.
  std::optional<int> up(int64_t pointer);
  bool holds(int64_t pointer) const { return held_.count(pointer) != 0; }
  bool empty() const { return held_.empty(); }
  void clear() { held_.clear(); }

 private:
  struct Held {
    int slot;
    EdgePlacement::Anchor anchor;
  };
  std::map<int64_t, Held> held_;
};

}  // namespace vt
