#include "engine/vehicle/player_controls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/vehicle/touch_controls.h"

namespace vt {

namespace {

constexpr float kStickDeadZone = 0.12f;

float deadZone(float v, float zone) {
  float a = std::abs(v);
  if (a <= zone) return 0;
  return std::copysign((a - zone) / (1.0f - zone), v);
}

}  // namespace

DriveCommand readKeyboard(Engine& engine) {
  Input& in = engine.input();
  DriveCommand c;
  c.throttle = in.getKey("up") || in.getKey("w") ? 1.0f : 0.0f;
  c.brake = in.getKey("down") || in.getKey("s") ? 1.0f : 0.0f;
  float right = in.getKey("right") || in.getKey("d") ? 1.0f : 0.0f;
  float left = in.getKey("left") || in.getKey("a") ? 1.0f : 0.0f;
  c.steer = right - left;
  c.handbrake = in.getKey("space");
  return c;
}

DriveCommand readGamepad(const GamepadState& pad) {
  DriveCommand c;
  if (!pad.connected) return c;
  c.steer = deadZone(std::clamp(pad.leftX, -1.0f, 1.0f), kStickDeadZone);
  c.throttle = deadZone(std::clamp(pad.rightTrigger, 0.0f, 1.0f), 0.05f);
  c.brake = deadZone(std::clamp(pad.leftTrigger, 0.0f, 1.0f), 0.05f);
  c.handbrake = pad.handbrake;
  return c;
}

DriveCommand merge(const DriveCommand& a, const DriveCommand& b) {
  DriveCommand c;
  c.throttle = std::max(a.throttle, b.throttle);
  c.brake = std::max(a.brake, b.brake);
  c.steer = std::abs(a.steer) >= std::abs(b.steer) ? a.steer : b.steer;
  c.handbrake = a.handbrake || b.handbrake;
  return c;
}

DriveCommand readPlayerControls(Engine& engine) {
  DriveCommand c = readKeyboard(engine);
  if (const GamepadState* pad = engine.service<GamepadState>()) c = merge(c, readGamepad(*pad));
  if (const TouchDrivingControls* touch = engine.service<TouchDrivingControls>())
    if (touch->isActiveAndEnabled()) c = merge(c, touch->command());
  return c;
}

}  // namespace vt
