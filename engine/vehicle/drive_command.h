#pragma once
// What a driver asks of the car for one moment: the player's controls, or the autopilot.
namespace vt {

struct DriveCommand {
  float throttle = 0;  // 0..1
  float brake = 0;     // 0..1; held at a standstill it reverses
  float steer = 0;     // -1 full left .. 1 full right
  bool handbrake = false;
};

// The on-screen driving controls as the car's controls see them. They live with the UI
// (engine/controls), above the car in the build, and put themselves on the engine as this service
// while they are there; the car reads them through it.
class TouchDriveInput {
 public:
  // False while the controls are there but not drivable: hidden, or a page lies over them.
  virtual bool drivable() const = 0;
  // Keys or a gamepad drive: the controls stop covering the corners until the next touch.
  virtual void putAway() = 0;
  virtual DriveCommand command() const = 0;
  // Steering by the on-screen arrows, which is eased as the keys' is.
  virtual bool digitalSteering() const = 0;

 protected:
  ~TouchDriveInput() = default;
};

}  // namespace vt
