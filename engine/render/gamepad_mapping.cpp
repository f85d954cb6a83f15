#include "engine/render/gamepad_mapping.h"

#include <algorithm>

namespace vt {

namespace {

constexpr float kAxisMax = 32767.0f;

}  // namespace

GamepadState toGamepadState(const RawGamepad& raw) {
  GamepadState s;
  if (!raw.connected) return s;
  s.connected = true;
  // -32768 would map just past full lock; clamping keeps both directions symmetrical.
  s.leftX = std::clamp(raw.leftX / kAxisMax, -1.0f, 1.0f);
  s.rightTrigger = std::clamp(raw.rightTrigger / kAxisMax, 0.0f, 1.0f);
  s.leftTrigger = std::clamp(raw.leftTrigger / kAxisMax, 0.0f, 1.0f);
  s.handbrake = raw.buttonA || raw.rightShoulder;
  return s;
}

}  // namespace vt
