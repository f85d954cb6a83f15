#pragma once
// How a car looks, built in code from its data: a body and a cabin over the chassis box the
// physics uses, and four wheels that CarWheels keeps where the vehicle has them.
#include "engine/vehicle/car_model.h"

namespace vt {
class Engine;
class SceneObject;
}  // namespace vt

namespace game {

void buildCarLook(vt::Engine& e, vt::SceneObject& car, const vt::CarModel& model);

}  // namespace game
