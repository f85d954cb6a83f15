#pragma once
// The touch driving controls on screen: a touch surface (engine/core/screen_overlay.h) that the
// window feeds fingers to where no widget lies, and that draws the pedals, the handbrake, the
// arrow buttons or the steering wheel (turned as far as the player turned it) and the switch
// button that names the current steering mode. Held controls light up. The layout and what a
// touch does live in TouchDrivingControls; EdgePlacement puts its zones on the window, and a
// finger keeps to the control it pressed until it is lifted. Left out: pictures for the
// controls (they are drawn as shapes) and any animation.
#include "engine/core/screen_overlay.h"
#include "engine/ui/touch_overlay.h"

namespace vt {

class TouchDrivingControls;

// A zone of the controls as a reference rectangle with its anchor, and all of them in drawing order.
std::vector<ReferenceRect> referenceZones(const TouchDrivingControls& controls);

class TouchControlsSurface : public TouchSurface {
 public:
  explicit TouchControlsSurface(TouchDrivingControls& controls) : controls_(controls) {}

  bool live() const override;
  bool pointerDown(int64_t pointer, float x, float y, int width, int height) override;
  void pointerMove(int64_t pointer, float x, float y, int width, int height) override;
  bool pointerUp(int64_t pointer) override;
  void fingerDown() override;
  void setTilt(float tilt) override;
  void draw(OverlayPainter& painter, int width, int height) const override;

  // The controls were hidden: the fingers held on them mean nothing any more.
  void forgetTouches() { touches_.clear(); }

 private:
  TouchDrivingControls& controls_;
  OverlayTouches touches_;
};

}  // namespace vt
