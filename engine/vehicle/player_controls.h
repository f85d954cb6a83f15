#pragma once
// The player's driving controls, merged into one command: the keyboard (arrows and WASD, space
// for the handbrake), a gamepad and the touchscreen controls. The strongest request of any of
// them wins, so a player can switch between them at any moment.
#include "engine/vehicle/drive_command.h"

namespace vt {

class Engine;

// A game controller's state, written each frame by the window module from SDL's game
// controller API and published as an engine service. Headless runs simply have none.
//   leftX        SDL_CONTROLLER_AXIS_LEFTX / 32767, -1 left .. 1 right
//   rightTrigger SDL_CONTROLLER_AXIS_TRIGGERRIGHT / 32767: throttle
//   leftTrigger  SDL_CONTROLLER_AXIS_TRIGGERLEFT / 32767: brake, then reverse
//   handbrake    SDL_CONTROLLER_BUTTON_A (or the right shoulder)
struct GamepadState {
  bool connected = false;
  float leftX = 0;
  float rightTrigger = 0;
  float leftTrigger = 0;
  bool handbrake = false;
};

DriveCommand readKeyboard(Engine& engine);
DriveCommand readGamepad(const GamepadState& pad);
// Keyboard, gamepad (when the service is there) and touch controls (when shown) together.
DriveCommand readPlayerControls(Engine& engine);
DriveCommand merge(const DriveCommand& a, const DriveCommand& b);

}  // namespace vt
