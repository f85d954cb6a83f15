/*
 * Reads each car's look from the catalogue file and assembles the objects that show it. The file
 * is parsed once, on the first carLookFor call, and its looks are kept for the rest of the run;
 * buildCarLook finds the one whose name equals the model's. It then adds body, lights, shadow,
 * effects and wheels as children of the car, all placed from the same CarGeometry. Problems in the
 * data are logged and fall back to defaults, so a car is still built.
 */
#include "game/content/CarLook.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/scene/engine.h"
#include "engine/core/json_input.h"
#include "engine/core/log.h"
#include "engine/core/regular_file.h"
#include "engine/visuals/particles.h"
#include "engine/visuals/scene_visuals.h"
#include "engine/vehicle/vehicle_dynamics.h"
#include "game/content/CarBodies.h"
#include "game/content/CarEffects.h"
#include "game/content/CarShadow.h"
#include "game/content/LevelContent.h"
#include "game/content/CarWheels.h"

namespace game {

namespace {

struct FamilyName {
  const char* name;
  BodyFamily family;
};
constexpr FamilyName kFamilies[] = {{"hatchback", BodyFamily::Hatchback}, {"coupe", BodyFamily::Coupe},
                                    {"pickup", BodyFamily::Pickup},       {"sports", BodyFamily::Sports},
                                    {"buggy", BodyFamily::Buggy},         {"van", BodyFamily::Van},
                                    {"truck", BodyFamily::Truck}};

// Takes exactly three numbers, clamps each to 0..1 and sets alpha to 1: [1.5, 0.2, -1] becomes (1,
// 0.2, 0, 1). `out` is written only after all three have passed, so on false it still holds the
// caller's default. The alpha also matters for the roof, where 0 stands for the paint's colour.
bool readColor(const nlohmann::json& v, vt::Color& out) {
  if (!v.is_array() || v.size() != 3) return false;
  float c[3];
  for (int i = 0; i < 3; ++i) {
    if (!v[i].is_number()) return false;
    c[i] = std::clamp(v[i].get<float>(), 0.0f, 1.0f);
  }
  out = {c[0], c[1], c[2], 1};
  return true;
}

// Starts from the defaults and overrides field by field, so one bad field does not cost the car
// its others. The name is read first because the log lines quote it and carLookFor searches by it.
CarLookDef readLook(const nlohmann::json& car) {
  CarLookDef d;
  if (auto name = car.find("name"); name != car.end() && name->is_string()) d.car = name->get<std::string>();
  auto look = car.find("look");
  if (look == car.end()) {
    vt::logLine("car '" + d.car + "' has no look: drawn as a plain hatchback");
    return d;
  }
  if (!look->is_object()) {
    vt::logLine("car '" + d.car + "': its look is not an object: drawn as a plain hatchback");
    return d;
  }
  if (auto body = look->find("body"); body != look->end()) {
    // A body that is not a string becomes an empty name, matches no family and is logged like an
    // unknown one.
    const std::string name = body->is_string() ? body->get<std::string>() : "";
    auto it = std::find_if(std::begin(kFamilies), std::end(kFamilies), [&](const FamilyName& f) { return name == f.name; });
    if (it != std::end(kFamilies)) d.body = it->family;
    else vt::logLine("car '" + d.car + "': unknown body '" + name + "': drawn as a hatchback");
  }
  if (auto trim = look->find("trim"); trim != look->end() && !readColor(*trim, d.trim))
    vt::logLine("car '" + d.car + "': its trim is not three numbers: white trim");
  if (auto roof = look->find("roof"); roof != look->end() && !readColor(*roof, d.roof)) {
    vt::logLine("car '" + d.car + "': its roof is not three numbers: the roof in the paint");
    d.roof = {0, 0, 0, 0};
  }
  if (auto rims = look->find("rims"); rims != look->end() && !readColor(*rims, d.rims)) {
    vt::logLine("car '" + d.car + "': its rims are not three numbers: silver rims");
    d.rims = CarLookDef{}.rims;
  }
  // A value other than true or false leaves the default, off.
  if (auto s = look->find("stripes"); s != look->end() && s->is_boolean()) d.stripes = s->get<bool>();
  if (auto s = look->find("spoiler"); s != look->end() && s->is_boolean()) d.spoiler = s->get<bool>();
  return d;
}

}  // namespace

std::vector<CarLookDef> parseCarLooks(const std::string& text) {
  std::vector<CarLookDef> looks;
  std::string why;
  const std::optional<nlohmann::json> doc = vt::parseJsonInput(text, why);
  if (!doc || !doc->is_object() || !doc->contains("cars") || !(*doc)["cars"].is_array()) {
    vt::logLine("the car looks cannot be read: every car is drawn as a plain hatchback");
    return looks;
  }
  // Entries that are not objects are skipped, so positions here can differ from those in the file;
  // looks are found by name, not by index.
  for (const nlohmann::json& car : (*doc)["cars"])
    if (car.is_object()) looks.push_back(readLook(car));
  return looks;
}

// The returned reference stays valid for the rest of the run, since both statics are const and
// never rebuilt; edits to the file after the first call are not seen. If two cars share a name,
// the first wins.
const CarLookDef& carLookFor(const std::string& carName) {
  static const std::vector<CarLookDef> looks = [] {
    std::string why;
    return parseCarLooks(vt::readRegularFile(contentDir() + "/cars/cars.json", vt::kMaxCarCatalogBytes, why).value_or(""));
  }();
  static const CarLookDef plain{};
  for (const CarLookDef& d : looks)
    if (d.car == carName) return d;
  return plain;
}

// Ground is a height in the car's own space, normally negative: a wheel point at y -0.1 with rest
// 0.3 and radius 0.3 gives -0.7. Body, shadow and effects all receive this one value, so they
// agree on where the road is.
void buildCarLook(vt::Engine& e, vt::SceneObject& car, const vt::CarModel& model) {
  const vt::CarGeometry g = vt::CarGeometry::of(model);
  const bool visuals = vt::buildsVisuals(e);
  const CarLookDef& look = carLookFor(model.name);
  // The road under the wheels at rest, which the body shapes are measured from.
  const float ground = g.wheelPoints[0].y - g.suspensionRest - g.wheelRadius;
  if (visuals) {
    CarMeshes meshes = buildCarBody(look, model, g, ground);
    vt::SceneObject& body = e.createObject("Body", &car);
    auto& paint = body.addComponent<vt::MeshRenderer>();
    paint.mesh = meshes.body;
    paint.color = {1, 1, 1, 1};
    paint.shine = 0.6f;
    // The car's shadow is its soft patch (CarShadow) at every setting, not the sun's shadow map:
    // seen from the chase camera a texel of the map is several pixels, and the map's hard edge
    // beside the wheels read as a comb of steps on the road. Softening it there would take more
    // taps of the map in every pixel, a tenth of high's frame each with a software renderer.
    vt::SceneObject& lights = e.createObject("Lights", &car);
    auto& glow = lights.addComponent<vt::MeshRenderer>();
    glow.mesh = meshes.lights;
    glow.emission = 0.9f;
    glow.color = {1, 1, 1, 1};
    vt::SceneObject& shadow = e.createObject("Shadow", &car);
    std::vector<vt::ProfilePoint> wheelSpots;
    // The plan's (x, z) goes into ProfilePoint's (z, y), the order CarShadow expects.
    for (const vt::Vec3& w : g.wheelPoints) wheelSpots.push_back({w.x, w.z});
    shadow.addComponent<CarShadow>().setUp(meshes.outline, wheelSpots, g.wheelRadius, ground);
    if (vt::graphicsQuality(e) != vt::GraphicsQuality::Low) {
      vt::SceneObject& fx = e.createObject("Effects", &car);
      // This sits on the car itself, not on the "Effects" child, because it measures the car's
      // movement and searches its own object's children for the CarShadow made above. Its emitters
      // are on child objects.
      auto& effects = car.addComponent<CarEffects>();
      effects.dust = &fx.addComponent<vt::ParticleSystem>();
      effects.dust->gravity = -0.3f;  // dust and smoke drift up a little
      effects.dust->drag = 1.5f;
      vt::SceneObject& sparkObject = e.createObject("Sparks", &car);
      effects.sparks = &sparkObject.addComponent<vt::ParticleSystem>();
      effects.sparks->additive = true;
      effects.sparks->look = vt::ParticleLook::Streak;
      effects.sparks->drag = 0.3f;
      // Point 2 is the rear left wheel. Its x is signed, so abs gives the half width that the
      // effects mirror to both sides.
      effects.rearAxleZ = g.wheelPoints[2].z;
      effects.halfTrack = std::abs(g.wheelPoints[2].x);
      effects.ground = ground;
    }
  }
  // One mesh is shared by all four wheels.
  auto wheelMesh = visuals ? buildWheel(g.wheelRadius, 0.3f, look.rims) : nullptr;
  // Without meshes the wheels have nothing to show, and nothing need turn them every frame.
  CarWheels* wheels = visuals ? &car.addComponent<CarWheels>() : nullptr;
  for (int w = 0; w < 4; ++w) {
    vt::SceneObject& wheel = e.createObject("Wheel" + std::to_string(w), &car);
    // The resting place hangs the wheel's centre a full suspension rest below its mounting point;
    // CarWheels replaces it once the vehicle reports a pose.
    wheel.transform().setLocalPosition(g.wheelPoints[w] - vt::Vec3{0, g.suspensionRest, 0});
    if (visuals) {
      auto& tyre = wheel.addComponent<vt::MeshRenderer>();
      tyre.mesh = wheelMesh;
      tyre.color = {1, 1, 1, 1};
      tyre.shine = 0.3f;
    }
    // The index must follow the vehicle's wheel numbering, as CarWheels asks for pose `w` by it.
    if (wheels) wheels->wheels[w] = wheel;
  }
}

}  // namespace game
