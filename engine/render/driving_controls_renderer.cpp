/*
 * Draws the touch controls by walking their zones in layout order, placing each on the window and
 * picking its shape by the zone's name. What lights up comes from the drive command and the
 * steering mode rather than from the touches themselves. The wheel has a branch of its own; the
 * other zones share a rounded button face and differ in their mark or label. Nothing is stored
 * between frames, so each draw reads the controls afresh.
 */
#include "engine/render/driving_controls_renderer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "engine/render/filled_shapes.h"

namespace vt {

namespace {

ImU32 rgba(float r, float g, float b, float a) { return ImGui::ColorConvertFloat4ToU32(ImVec4(r, g, b, a)); }

// Light enough to read over the sky, see-through enough not to hide the road.
ImU32 face(bool held) { return held ? rgba(1.0f, 0.78f, 0.2f, 0.75f) : rgba(0.1f, 0.12f, 0.16f, 0.42f); }
// Converted once at start-up, which works before ImGui has a context because the conversion is
// plain arithmetic.
const ImU32 kRim = rgba(1, 1, 1, 0.55f);
const ImU32 kMark = rgba(1, 1, 1, 0.9f);

const char* modeName(SteeringMode m) {
  switch (m) {
    case SteeringMode::Arrows: return "Arrows";
    case SteeringMode::Tilt: return "Tilt";
    case SteeringMode::Wheel: return "Wheel";
  }
  return "";
}

}  // namespace

ReferenceRect referenceRect(const TouchDrivingControls::Zone& z) { return {z.x, z.y, z.w, z.h, z.anchorX, z.anchorY}; }

// Keeps the order of the layout, so an index here matches the same zone there.
std::vector<ReferenceRect> referenceZones(const TouchDrivingControls& controls) {
  std::vector<ReferenceRect> out;
  for (const TouchDrivingControls::Zone& z : controls.layout()) out.push_back(referenceRect(z));
  return out;
}

void DrivingControlsRenderer::draw(const TouchDrivingControls& controls, const EdgePlacement& placement,
                                   ImDrawList& list) {
  // Put away while keys or a gamepad drive, so they do not cover the corners of the road.
  if (!controls.drawn()) return;
  // What the touches hold right now, read back from the command they make.
  const DriveCommand c = controls.command();
  const float s = placement.scale();
  // At scale 1.5 the label is 39 pixels; the clamp keeps it within 8 to 120 at extreme scales.
  const int labelPx = std::clamp(static_cast<int>(std::lround(26 * s)), 8, 120);
  for (const TouchDrivingControls::Zone& z : controls.layout()) {
    ScreenRect r = placement.place(referenceRect(z));
    ImVec2 p0(r.x0, r.y0), p1(r.x1, r.y1);
    const float cx = r.centerX(), cy = r.centerY();
    auto label = [&](const char* text, int px) {
      text_.draw(list, text, r.x0, r.y0, r.x1, r.y1, px, Color{1, 1, 1, 0.92f}, TextAlign::Center, false);
    };
    // The wheel's face never takes the held colour; the mark on its rim shows steering instead.
    if (z.name == "Wheel") {
      const float radius = std::min(r.width(), r.height()) / 2;
      fillCircle(list, ImVec2(cx, cy), radius, face(false));
      list.AddCircle(ImVec2(cx, cy), radius * 0.92f, kRim, 48, 10 * s);
      // Three spokes and a top mark, turned by the wheel's angle (clockwise on screen).
      const float a0 = controls.wheelDegrees() * kDegToRad;
      // With y pointing down, 90 degrees is straight down and 210 and 330 are the upper left and
      // upper right.
      for (float spoke : {90.0f, 210.0f, 330.0f}) {
        float a = a0 + spoke * kDegToRad;
        list.AddLine(ImVec2(cx, cy), ImVec2(cx + std::cos(a) * radius * 0.88f, cy + std::sin(a) * radius * 0.88f),
                     kRim, 8 * s);
      }
      // The mark sits a quarter turn back from angle zero, which is at the right: at 0 wheel
      // degrees it is at the top, at 90 it is at the right.
      float top = a0 - 90 * kDegToRad;
      list.AddCircleFilled(ImVec2(cx + std::cos(top) * radius * 0.92f, cy + std::sin(top) * radius * 0.92f), 9 * s,
                           std::abs(c.steer) > 0 ? rgba(1.0f, 0.78f, 0.2f, 1) : kMark, 16);
      fillCircle(list, ImVec2(cx, cy), radius * 0.2f, kRim);
      continue;
    }
    // The arrows light only in Arrows mode, since steer can also come from the other modes.
    bool held = (z.name == "Gas" && c.throttle > 0) || (z.name == "Brake" && c.brake > 0) ||
                (z.name == "Handbrake" && c.handbrake) ||
                (controls.mode() == SteeringMode::Arrows && ((z.name == "Left" && c.steer < 0) ||
                                                             (z.name == "Right" && c.steer > 0)));
    const float radius = std::min(18 * s, r.height() / 2);
    fillRoundedRect(list, p0, p1, face(held), radius);
    list.AddRect(p0, p1, kRim, radius, 0, 2 * s);
    if (z.name == "Left" || z.name == "Right") {
      // The sign of d points the triangle. In a 100x100 zone Left gets d = -28: the tip is 28 left
      // of the centre, the base 22.4 right of it and 56 tall.
      float d = std::min(r.width(), r.height()) * 0.28f * (z.name == "Left" ? -1.0f : 1.0f);
      list.AddTriangleFilled(ImVec2(cx + d, cy), ImVec2(cx - d * 0.8f, cy - std::abs(d)),
                             ImVec2(cx - d * 0.8f, cy + std::abs(d)), kMark);
    } else if (z.name == "Gas") {
      label("GAS", labelPx);
    } else if (z.name == "Brake") {
      label("BRAKE", labelPx);
    } else if (z.name == "Handbrake") {
      // Longer captions use three quarters of the label size in whole pixels, so 26 becomes 19,
      // and never less than 8.
      label("HAND", std::max(8, labelPx * 3 / 4));
    } else if (z.name == "SteeringSwitch") {
      label(modeName(controls.mode()), std::max(8, labelPx * 3 / 4));
    }
  }
}

}  // namespace vt
