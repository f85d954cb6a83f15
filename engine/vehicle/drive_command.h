#pragma once
// What a driver asks of the car for one moment: the player's controls, or the autopilot.
namespace vt {

struct DriveCommand {
  float throttle = 0;  // 0..1
  float brake = 0;     // 0..1; held at a standstill it reverses
  float steer = 0;     // -1 full left .. 1 full right
  bool handbrake = false;
};

}  // namespace vt
