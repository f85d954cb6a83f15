#pragma once
// The car's look as a generator's output. A car prefab (content/scenes/cars/) carries one with the
// car's number; when the build that made it closes, it builds that car's look under its object
// from the car's data (buildCarLook: body, lights, shadow, effects and wheels) and hands the
// object's VehicleController, when the prefab gives it one, that car's handling. The prefab says
// what a car is made of; this says how it looks.
#include "engine/scene/behaviour.h"

namespace vt {
struct CarModel;
}

namespace game {

class CarGenerator : public vt::Behaviour {
  VT_BEHAVIOUR(CarGenerator)

 public:
  static void bind(vt::Bindings<CarGenerator>& b);

  int car = 1;  // the car's number in content/cars/cars.json, from 1
  // As the garages show a car: the object lifted so the wheels touch its parent's floor, with a
  // soft dark disc under it on the floor.
  bool onFloor = false;

  void onBuilt() override;

 private:
  void buildFloorShadow(const vt::CarModel& model, float lift);
};

}  // namespace game
