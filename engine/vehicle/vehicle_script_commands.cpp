/*
 * Adds a script command that hands the active car to the autopilot or takes it back, refusing any
 * other word before it looks for a car.
 */
#include "engine/vehicle/vehicle_script_commands.h"

#include "engine/automation/automation.h"
#include "engine/vehicle/vehicle_controller.h"

namespace vt {

void registerVehicleScriptCommands(ScriptCommands& commands) {
  commands.add("drive", ScriptCommand{"drive autopilot|off", 2, 2, [](Engine& e, const ScriptLine& line) {
                 const std::string& how = line.words[1];
                 if (how != "autopilot" && how != "off")
                   return ScriptResult::fail("drive takes 'autopilot' or 'off', not '" + how + "'");
                 // Looked up on each run, so the command acts on whichever car is current then.
                 VehicleController* car = VehicleController::current(e);
                 if (!car) return ScriptResult::fail("drive: no car is active");
                 car->setAutopilot(how == "autopilot");
                 return ScriptResult::next();
               }});
}

}  // namespace vt
