#include "game/scenes/GarageScenes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/engine.h"
#include "engine/visuals/scene_visuals.h"
#include "game/content/CarGenerator.h"
#include "game/scenes/LevelScene.h"

namespace game {

namespace {

// Car N as the garages show it: the showroom car prefab with that car's number.
vt::SceneObject& buildShowroomCar(vt::Engine& e, int number) {
  std::vector<vt::SceneObject*> made = e.sceneFiles().build(kShowroomCarFile);
  // A broken file is logged (and stops the game at start); an empty holder stands in.
  vt::SceneObject& holder = made.empty() ? e.createObject("ShowroomCar") : *made.front();
  holder.setName(kShowroomCarTemplate + std::to_string(number));
  if (vt::SceneObject* car = holder.findChild("Car"))
    if (auto* look = car->getComponent<CarGenerator>()) look->car = number;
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
  engine.sceneFiles().declareFile(kShowroomCarFile);
}

}  // namespace game
