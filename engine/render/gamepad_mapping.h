#pragma once
// Turns a game controller's raw readings into the GamepadState the driving controls read. Kept apart from
// SDL so the mapping can be checked without a controller or a display: the window reads SDL's
// axes and buttons into RawGamepad and passes them through here each frame.
//
// The mapping: the left stick's horizontal axis steers, the right trigger is the throttle, the
// left trigger brakes and then reverses, A or the right shoulder is the handbrake. Values are
// only scaled and clamped here; the driving code applies the dead zones, so a stick that rests a
// little off centre is handled in one place.
#include <cstdint>

#include "engine/core/input.h"

namespace vt {

struct RawGamepad {
  bool connected = false;
  int16_t leftX = 0;         // -32768 .. 32767
  int16_t rightTrigger = 0;  // 0 .. 32767 (some drivers report small negatives at rest)
  int16_t leftTrigger = 0;
  bool buttonA = false;
  bool rightShoulder = false;
};

GamepadState toGamepadState(const RawGamepad& raw);

}  // namespace vt
