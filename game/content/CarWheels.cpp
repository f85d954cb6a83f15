/*
 * Copies each wheel's pose from the vehicle to its object every late update; a wheel with no
 * object or no pose is left alone.
 */
#include "game/content/CarWheels.h"

#include "engine/scene/scene_object.h"
#include "engine/vehicle/vehicle_controller.h"

void CarWheels::lateUpdate() {
  auto* vc = gameObject().getComponent<vt::VehicleController>();
  if (!vc) return;
  for (int i = 0; i < 4; ++i) {
    vt::SceneObject* wheel = wheels[i].get();
    vt::Vec3 position;
    vt::Quat rotation;
    if (wheel && vc->wheelPose(i, position, rotation)) wheel->transform().setPositionAndRotation(position, rotation);
  }
}
