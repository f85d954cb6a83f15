/*
 * Turns window touches into driving-control touches and paints the controls. A press goes through
 * the touch tracker, which matches it to a zone of the current layout and yields a slot and a
 * reference point; moves and lifts then reach the controls under that slot. Drawing goes the other
 * way: it reads the layout, the placement and the resulting command, and keeps no state of its
 * own. Touch and drawing share the same rectangles and placement, so what is seen is what can be
 * pressed.
 */
#include "engine/controls/touch_controls_surface.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/engine.h"
#include "engine/core/text_catalog.h"
#include "engine/controls/touch_controls.h"

namespace vt {

namespace {

// Light enough to read over the sky, see-through enough not to hide the road.
Color face(bool held) { return held ? Color{1.0f, 0.78f, 0.2f, 0.75f} : Color{0.1f, 0.12f, 0.16f, 0.42f}; }
constexpr Color kRim{1, 1, 1, 0.55f};
constexpr Color kMark{1, 1, 1, 0.9f};

// The switch names the current mode, in the player's language (content/lang/*/controls.po).
const char* modeKey(SteeringMode m) {
  switch (m) {
    case SteeringMode::Arrows: return "controls.arrows";
    case SteeringMode::Tilt: return "controls.tilt";
    case SteeringMode::Wheel: return "controls.wheel";
  }
  // Reached only by a value outside the three modes, such as a bad cast; the switch has no
  // default.
  return "";
}

ReferenceRect referenceRect(const TouchDrivingControls::Zone& z) { return {z.x, z.y, z.w, z.h, z.anchorX, z.anchorY}; }

}  // namespace

// Built anew on each call, because the layout depends on the steering mode and the wheel's side.
std::vector<ReferenceRect> referenceZones(const TouchDrivingControls& controls) {
  std::vector<ReferenceRect> out;
  for (const TouchDrivingControls::Zone& z : controls.layout()) out.push_back(referenceRect(z));
  return out;
}

bool TouchControlsSurface::live() const { return controls_.live(); }

bool TouchControlsSurface::pointerDown(int64_t pointer, float x, float y, int width, int height) {
  auto landing = touches_.down(pointer, x, y, referenceZones(controls_), controls_.placement(width, height));
  // A press that lands on no zone is reported as not taken, and the controls never hear of it.
  if (!landing) return false;
  controls_.touchDown(landing->slot, landing->point.x, landing->point.y);
  return true;
}

void TouchControlsSurface::pointerMove(int64_t pointer, float x, float y, int width, int height) {
  // No zones are passed here: the slot was settled at the press, so a finger may slide off its
  // control.
  if (auto landing = touches_.move(pointer, x, y, controls_.placement(width, height)))
    controls_.touchMove(landing->slot, landing->point.x, landing->point.y);
}

bool TouchControlsSurface::pointerUp(int64_t pointer) {
  std::optional<int> slot = touches_.up(pointer);
  if (!slot) return false;
  controls_.touchUp(*slot);
  return true;
}

// A finger anywhere on the screen brings back driving controls put away for keys.
void TouchControlsSurface::fingerDown() { controls_.bringBack(); }

void TouchControlsSurface::setTilt(float tilt) { controls_.tilt = tilt; }

void TouchControlsSurface::draw(OverlayPainter& p, int width, int height) const {
  // Put away while keys or a gamepad drive, so they do not cover the corners of the road.
  if (!controls_.drawn()) return;
  // What the touches hold right now, read back from the command they make.
  const EdgePlacement placement = controls_.placement(width, height);
  const DriveCommand c = controls_.command();
  const float s = placement.scale();
  // Text scales with the window but stays within 8 to 120 pixels: at scale 1.5, 26 becomes 39, and
  // the smaller labels get 39 * 3 / 4 = 29.
  const int labelPx = std::clamp(static_cast<int>(std::lround(26 * s)), 8, 120);
  const TextCatalog* texts = controls_.engine().service<TextCatalog>();
  for (const TouchDrivingControls::Zone& z : controls_.layout()) {
    ScreenRect r = placement.place(referenceRect(z));
    const float cx = r.centerX(), cy = r.centerY();
    auto label = [&](const char* key, int px) {
      // Without a text catalog the key itself is drawn.
      p.text(texts ? texts->translate(key) : key, r, px, Color{1, 1, 1, 0.92f}, TextAlign::Center, false);
    };
    if (z.name == "Wheel") {
      // The shorter side sets the radius, so the wheel stays round inside its zone.
      const float radius = std::min(r.width(), r.height()) / 2;
      p.fillCircle(cx, cy, radius, face(false));
      p.strokeCircle(cx, cy, radius * 0.92f, kRim, 10 * s);
      // Three spokes and a top mark, turned by the wheel's angle (clockwise on screen).
      const float a0 = controls_.wheelDegrees() * kDegToRad;
      // At rest the spokes point down, upper left and upper right, since y grows downwards.
      for (float spoke : {90.0f, 210.0f, 330.0f}) {
        float a = a0 + spoke * kDegToRad;
        p.line(cx, cy, cx + std::cos(a) * radius * 0.88f, cy + std::sin(a) * radius * 0.88f, kRim, 8 * s);
      }
      float top = a0 - 90 * kDegToRad;
      p.fillCircle(cx + std::cos(top) * radius * 0.92f, cy + std::sin(top) * radius * 0.92f, 9 * s,
                   std::abs(c.steer) > 0 ? Color{1.0f, 0.78f, 0.2f, 1} : kMark);
      p.fillCircle(cx, cy, radius * 0.2f, kRim);
      continue;
    }
    // Left and Right light up only in arrow mode, from the sign of the steering.
    bool held = (z.name == "Gas" && c.throttle > 0) || (z.name == "Brake" && c.brake > 0) ||
                (z.name == "Handbrake" && c.handbrake) ||
                (controls_.mode() == SteeringMode::Arrows && ((z.name == "Left" && c.steer < 0) ||
                                                             (z.name == "Right" && c.steer > 0)));
    const float radius = std::min(18 * s, r.height() / 2);
    p.fillRect(r, face(held), radius);
    p.strokeRect(r, kRim, 2 * s, radius);
    if (z.name == "Left" || z.name == "Right") {
      float d = std::min(r.width(), r.height()) * 0.28f * (z.name == "Left" ? -1.0f : 1.0f);
      // The sign of d points the arrow: with a shorter side of 100, Left has d = -28, its tip at
      // cx - 28 and its base at cx + 22.4.
      p.fillTriangle(cx + d, cy, cx - d * 0.8f, cy - std::abs(d), cx - d * 0.8f, cy + std::abs(d), kMark);
    } else if (z.name == "Gas") {
      label("controls.gas", labelPx);
    } else if (z.name == "Brake") {
      label("controls.brake", labelPx);
    } else if (z.name == "Handbrake") {
      label("controls.handbrake", std::max(8, labelPx * 3 / 4));
    } else if (z.name == "SteeringSwitch") {
      label(modeKey(controls_.mode()), std::max(8, labelPx * 3 / 4));
    }
  }
}

}  // namespace vt
