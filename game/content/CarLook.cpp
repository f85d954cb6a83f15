#include "game/content/CarLook.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/scene/scene_visuals.h"
#include "engine/vehicle/vehicle_dynamics.h"
#include "game/level/CarWheels.h"

namespace game {

void buildCarLook(vt::Engine& e, vt::SceneObject& car, const vt::CarModel& model) {
  const vt::CarGeometry g = vt::CarGeometry::of(model);
  const vt::Color paint{model.colour.x, model.colour.y, model.colour.z, 1};
  vt::SceneObject& body = e.createObject("Body", &car);
  body.transform().setLocalPosition(g.chassisCenter);
  auto& bodyLook = body.addComponent<vt::MeshRenderer>();
  bodyLook.mesh = vt::Mesh::box(g.chassisSize);
  bodyLook.color = paint;
  vt::SceneObject& cabin = e.createObject("Cabin", &car);
  vt::Vec3 cabinSize{g.chassisSize.x * 0.8f, model.size.y * 0.4f, g.chassisSize.z * 0.45f};
  cabin.transform().setLocalPosition(g.chassisCenter + vt::Vec3{0, (g.chassisSize.y + cabinSize.y) * 0.5f, -0.1f * model.size.z});
  auto& cabinLook = cabin.addComponent<vt::MeshRenderer>();
  cabinLook.mesh = vt::Mesh::box(cabinSize);
  cabinLook.color = {paint.r * 0.5f, paint.g * 0.5f, paint.b * 0.5f, 1};
  auto wheelMesh = vt::Mesh::cylinder(g.wheelRadius, 0.3f);
  auto& wheels = car.addComponent<CarWheels>();
  for (int w = 0; w < 4; ++w) {
    vt::SceneObject& wheel = e.createObject("Wheel" + std::to_string(w), &car);
    wheel.transform().setLocalPosition(g.wheelPoints[w] - vt::Vec3{0, g.suspensionRest, 0});
    auto& look = wheel.addComponent<vt::MeshRenderer>();
    look.mesh = wheelMesh;
    look.color = {0.08f, 0.08f, 0.08f, 1};
    wheels.wheels[w] = wheel;
  }
}

}  // namespace game
