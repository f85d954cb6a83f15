// Pictures of every car of the catalogue in a plain daylight showroom: each car three-quarters
// from the front and from the back, from the side and from above, for the look contact sheet
// (tools/look-sheets.sh). Needs a display:
//   car_gallery OUT_DIR [high|medium|low]
#include <cstdio>
#include <string>

#ifdef VT_HAS_WINDOW
#include "engine/scene/engine.h"
#include "engine/render/game_window.h"
#include "engine/visuals/mesh_builder.h"
#include "engine/visuals/scene_visuals.h"
#include "engine/ui/ui_system.h"
#include "engine/vehicle/vehicle_dynamics.h"
#include "game/content/CarCatalog.h"
#include "game/content/CarLook.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: car_gallery OUT_DIR [high|medium|low]\n");
    return 2;
  }
  const std::string out = argv[1];
  vt::Engine engine(vt::EngineConfig{"", false, false});
  vt::UiSystem ui(engine);
  vt::RenderSettings settings;
  if (argc > 2) vt::parseQuality(argv[2], settings.quality);
  engine.setService<vt::RenderSettings>(&settings);
  std::string error;
  auto window = vt::GameWindow::open(engine, ui, vt::WindowOptions{960, 540, false, false, "cars"}, error);
  if (!window) {
    std::fprintf(stderr, "no window: %s\n", error.c_str());
    return 1;
  }
  const game::CarCatalog& catalog = game::carCatalog();
  if (!catalog.ok()) {
    std::fprintf(stderr, "%s\n", catalog.error.c_str());
    return 1;
  }
  // A floor in a light showroom grey.
  vt::MeshBuilder floor;
  floor.color({0.72f, 0.74f, 0.78f, 1}).quad({-200, 0, -200}, {-200, 0, 200}, {200, 0, 200}, {200, 0, -200});
  engine.createObject("Floor").addComponent<vt::MeshRenderer>().mesh = floor.build();
  vt::SceneObject& camera = engine.createObject("Camera");
  camera.addComponent<vt::Camera>().fieldOfView = 40;
  int n = 0;
  for (const vt::CarModel& model : catalog.cars) {
    vt::SceneObject& car = engine.createObject(model.name);
    game::buildCarLook(engine, car, model);
    const vt::CarGeometry g = vt::CarGeometry::of(model);
    const float ground = g.wheelPoints[0].y - g.suspensionRest - g.wheelRadius;
    car.transform().setPosition({0, -ground, 0});
    if (vt::SceneObject* shadow = car.findByPath("Shadow")) shadow->transform().setLocalPosition({0, ground + 0.02f, 0});
    // Three-quarters from the front and from the back, then from the side and from above, where
    // a fault in the shapes shows first.
    const struct {
      const char* name;
      vt::Vec3 eye;
    } views[] = {{"front", {3.6f, 1.8f, 4.4f}}, {"back", {-3.6f, 1.8f, -4.4f}}, {"side", {6.5f, 1.0f, 0}}, {"top", {2.0f, 6.5f, 0.3f}}};
    for (const auto& view : views) {
      camera.transform().setPosition(view.eye);
      camera.transform().lookAt({0, 0.6f, 0});
      window->pumpEvents();
      engine.frame(vt::Time::kFixedFrame);
      window->requestCapture(out + "/car" + std::to_string(n) + "-" + view.name + ".png");
      engine.frame(vt::Time::kFixedFrame);
    }
    engine.destroy(car);
    engine.frame(vt::Time::kFixedFrame);
    ++n;
  }
  std::printf("%d cars drawn into %s\n", n, out.c_str());
  return 0;
}
#else
int main() {
  std::fprintf(stderr, "car_gallery needs the windowed build (-DVT_WINDOW=ON)\n");
  return 2;
}
#endif
