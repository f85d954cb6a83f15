#include "game/scenes/GarageScenes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/engine.h"
#include "engine/visuals/scene_visuals.h"
#include "engine/vehicle/vehicle_dynamics.h"
#include "game/content/CarCatalog.h"
#include "game/content/CarLook.h"
#include "game/menus/ShowroomRoute.h"
#include "game/scenes/LevelScene.h"

namespace game {

namespace {

// Car N as a model: its look under a holder at the wheels' contact height, so the holder can be
// set down on any floor.
vt::SceneObject& buildShowroomCar(vt::Engine& e, int number) {
  vt::SceneObject& holder = e.createObject(kShowroomCarTemplate + std::to_string(number));
  const CarCatalog& catalog = carCatalog();
  vt::CarModel model = catalog.cars.empty() ? vt::CarModel{}
                                            : catalog.cars[std::min<size_t>(number - 1, catalog.cars.size() - 1)];
  const vt::CarGeometry g = vt::CarGeometry::of(model);
  vt::SceneObject& car = e.createObject("Car", &holder);
  car.transform().setLocalPosition({0, g.suspensionRest + g.wheelRadius - g.wheelPoints[0].y, 0});
  buildCarLook(e, car, model);
  // A soft dark disc under the car: it sits on the floor, not above it.
  vt::SceneObject& shadow = e.createObject("Shadow", &holder);
  shadow.transform().setLocalPosition({0, 0.02f, 0});
  shadow.transform().setLocalRotation(vt::Quat::fromEuler({0, 0, 90}));
  auto& look = shadow.addComponent<vt::MeshRenderer>();
  look.mesh = vt::Mesh::cylinder(std::max(model.size.x, model.size.z) * 0.55f, 0.01f, 32);
  look.color = {0, 0, 0, 0.35f};
  return holder;
}

void addPart(vt::Engine& e, const char* name, vt::SceneObject& parent, std::shared_ptr<const vt::Mesh> mesh,
             vt::Color c, vt::Vec3 at, vt::Vec3 turn, float emission = 0) {
  vt::SceneObject& o = e.createObject(name, &parent);
  o.transform().setLocalPosition(at);
  o.transform().setLocalRotation(vt::Quat::fromEuler(turn));
  auto& r = o.addComponent<vt::MeshRenderer>();
  r.mesh = std::move(mesh);
  r.color = c;
  r.emission = emission;
}

// The garages' floor; with "ring": true, a lit ring where the showroom's turntable stands.
bool buildShowroomStage(vt::Engine& e, vt::SceneObject& root, const vt::FieldValue& args, std::string&) {
  addPart(e, "Floor", root, vt::Mesh::box({60, 0.2f, 60}), {0.13f, 0.14f, 0.18f, 1}, {0, -0.1f, 0}, {});
  bool ring = false;
  if (auto r = args.member("ring")) r->get(ring);
  if (ring)
    addPart(e, "Ring", root, vt::Mesh::cylinder(3.5f, 0.03f, 64), {0.98f, 0.62f, 0.16f, 1}, {0, 0.015f, 0},
          {0, 0, 90}, 0.8f);
  return true;
}

// The turntable's disc, its top 0.16 above the floor, with marks that show it turn.
bool buildTurntableDisc(vt::Engine& e, vt::SceneObject& root, const vt::FieldValue&, std::string&) {
  addPart(e, "Disc", root, vt::Mesh::cylinder(3.3f, 0.12f, 64), {0.24f, 0.27f, 0.34f, 1}, {0, 0.1f, 0}, {0, 0, 90});
  for (int i = 0; i < 12; ++i) {
    const float a = i * 30.0f * vt::kDegToRad;
    addPart(e, "Mark", root, vt::Mesh::box({0.08f, 0.02f, 0.5f}), {0.5f, 0.53f, 0.6f, 1},
            {std::sin(a) * 2.9f, 0.165f, std::cos(a) * 2.9f}, {0, i * 30.0f, 0});
  }
  return true;
}

}  // namespace

void registerGarageScenes(vt::Engine& engine) {
  for (int n = 1; n <= kCarCount; ++n)
    engine.resources().registerPrefab(kShowroomCarTemplate + std::to_string(n),
                                      [n](vt::Engine& e) -> vt::SceneObject& { return buildShowroomCar(e, n); });
  engine.sceneFiles().addGenerator("showroomStage", buildShowroomStage);
  engine.sceneFiles().addGenerator("turntableDisc", buildTurntableDisc);
  engine.sceneFiles().registerScene(ShowroomRoute::kShowroom, "my_car_selection.json");
}

}  // namespace game
