#pragma once
// Draws the touchscreen driving controls over the level: the pedals, the handbrake, the arrow
// buttons or the steering wheel (turned as far as the player turned it) and the switch button
// that names the current steering mode. Held controls light up. The layout and what a touch does
// live in the vehicle module's TouchDrivingControls; EdgePlacement puts its zones on the window.
// Left out: pictures for the controls (they are drawn as shapes) and any animation.
#include "engine/render/text_renderer.h"
#include "engine/ui/touch_overlay.h"
#include "engine/vehicle/touch_controls.h"

struct ImDrawList;

namespace vt {

// A zone of the controls as a reference rectangle with its anchor, and all of them in drawing order.
ReferenceRect referenceRect(const TouchDrivingControls::Zone& zone);
std::vector<ReferenceRect> referenceZones(const TouchDrivingControls& controls);

class DrivingControlsRenderer {
 public:
  explicit DrivingControlsRenderer(TextRenderer& text) : text_(text) {}
  void draw(const TouchDrivingControls& controls, const EdgePlacement& placement, ImDrawList& list);

 private:
  TextRenderer& text_;
};

}  // namespace vt
