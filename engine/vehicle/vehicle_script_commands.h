#pragma once
// Automation script commands of the vehicle module:
//   drive autopilot   the autopilot drives the active car
//   drive off         the player's controls drive it again
namespace vt {

class ScriptCommands;

void registerVehicleScriptCommands(ScriptCommands& commands);

}  // namespace vt
