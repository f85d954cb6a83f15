/*
 * Adds the driving camera and the car's controller to the given registry in one chained call.
 */
#include "engine/vehicle/vehicle_components.h"

#include "engine/scene/component_registry.h"
#include "engine/vehicle/driving_camera.h"
#include "engine/vehicle/vehicle_controller.h"

namespace vt {

void registerVehicleComponents(ComponentRegistry& registry) {
  registry.add<DrivingCamera>().add<VehicleController>();
}

}  // namespace vt
