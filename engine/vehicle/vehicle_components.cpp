#include "engine/vehicle/vehicle_components.h"

#include "engine/scene/component_registry.h"
#include "engine/vehicle/driving_camera.h"
#include "engine/controls/touch_controls.h"
#include "engine/vehicle/vehicle_controller.h"

namespace vt {

void registerVehicleComponents(ComponentRegistry& registry) {
  registry.add<DrivingCamera>().add<TouchDrivingControls>().add<VehicleController>();
}

}  // namespace vt
