/*
 * Turns a car number into a finished car object. The number comes in through the bound field;
 * onBuilt then looks it up in the catalogue, gives the handling to the object's VehicleController
 * if it has one, and has buildCarLook create the visible parts as children. When the catalogue is
 * unusable, a default model is still drawn.
 */
#include "game/content/CarGenerator.h"

#include <algorithm>

#include "engine/scene/engine.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_dynamics.h"
#include "engine/visuals/scene_visuals.h"
#include "game/content/CarCatalog.h"
#include "game/content/CarLook.h"

namespace game {

void CarGenerator::bind(vt::Bindings<CarGenerator>& b) {
  b.fieldWith("car", [](CarGenerator& g, const vt::FieldValue& v, std::string& error) {
     int n = 0;
     // Refusing numbers below 1 keeps `car - 1` in onBuilt from going negative and wrapping to a
     // huge index.
     if (!v.get(n) || n < 1) {
       error = "expected the car's number, from 1";
       return false;
     }
     g.car = n;
     return true;
   }).field("onFloor", &CarGenerator::onFloor);
}

void CarGenerator::onBuilt() {
  vt::Engine& e = engine();
  vt::SceneObject& self = gameObject();
  const CarCatalog& catalog = carCatalog();
  // A number past the catalogue's end shows its last car, as a garage would rather than nothing.
  const vt::CarModel model =
      catalog.ok() ? catalog.cars[std::min<size_t>(static_cast<size_t>(car - 1), catalog.cars.size() - 1)] : vt::CarModel{};
  // Without usable data a car does not drive: the level says so rather than guessing handling.
  if (auto* controller = self.getComponent<vt::VehicleController>()) {
    if (catalog.ok()) controller->model = model;
    else self.removeComponent(*controller);
  }
  if (onFloor) {
    const vt::CarGeometry g = vt::CarGeometry::of(model);
    // With rest 0.3, radius 0.3 and a wheel point at y -0.1, the lift is 0.7.
    const float lift = g.suspensionRest + g.wheelRadius - g.wheelPoints[0].y;
    self.transform().setLocalPosition({0, lift, 0});
    buildCarLook(e, self, model);
    buildFloorShadow(model, lift);
  } else {
    buildCarLook(e, self, model);
  }
}

void CarGenerator::buildFloorShadow(const vt::CarModel& model, float lift) {
  vt::SceneObject& shadow = engine().createObject("FloorShadow", &gameObject());
  // The disc is a child of the lifted car, so the lift is taken off again, leaving it 2 cm above
  // the floor.
  shadow.transform().setLocalPosition({0, 0.02f - lift, 0});
  shadow.transform().setLocalRotation(vt::Quat::fromEuler({0, 0, 90}));
  auto& look = shadow.addComponent<vt::MeshRenderer>();
  look.mesh = vt::Mesh::cylinder(std::max(model.size.x, model.size.z) * 0.55f, 0.01f, 32);
  look.color = {0, 0, 0, 0.35f};
}

}  // namespace game
