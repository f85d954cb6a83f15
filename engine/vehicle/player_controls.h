#pragma once
// The player's driving controls, merged into one command: the keyboard (arrows and WASD, space
// for the handbrake), a gamepad and the touchscreen controls. The strongest request of any of
// them wins, so a player can switch between them at any moment.
//
// One gate for all of them: while a scene has touch controls that are not live (their canvas is
// off during the start countdown, or a page hid them) or that a page lies over (the first-run
// help, the pause page), no control reaches the car. A scene
// without touch controls (a test track, a tool) takes the keys and the gamepad as they come.
//
// Digital steering (keys, the gamepad's d-pad, the on-screen arrows) eases in over a fraction of
// a second, returns to the centre a little faster, and asks for less lock the faster the car
// goes, so a short tap nudges the car rather than swinging it. Analog steering (the stick, tilt,
// the touch wheel) and the autopilot are passed through as they are.
#include "engine/core/input.h"
#include "engine/vehicle/drive_command.h"

namespace vt {

class Engine;


DriveCommand readKeyboard(Engine& engine);
DriveCommand readGamepad(const GamepadState& pad);
DriveCommand merge(const DriveCommand& a, const DriveCommand& b);
// False while the scene's touch controls are there but not drivable.
bool playerControlsOpen(Engine& engine);

// The eased value of a digital steering request (-1, 0 or 1), step by step.
class DigitalSteering {
 public:
  static constexpr float kRampUpSeconds = 0.35f;  // centre to full lock
  static constexpr float kReturnSeconds = 0.2f;   // full lock back to the centre
  // Above this speed a held key asks for less lock: half of it at twice this speed.
  static constexpr float kFullLockBelowKmh = 20;

  // Limit of a held key's request at a speed, 0..1.
  static float lockAt(float speedKmh);
  float step(float request, float speedKmh, float dt);
  float value() const { return value_; }
  void reset() { value_ = 0; }

 private:
  float value_ = 0;
};

// What the car's controller reads each frame: every control, behind the gate, digital steering
// eased. `speedKmh` is the car's speed, `dt` the frame's game time.
class PlayerControls {
 public:
  DriveCommand read(Engine& engine, float speedKmh, float dt);

 private:
  DigitalSteering digital_;
};

}  // namespace vt
