// Every scene the game registers builds from its files without an error, so a wrong name or a
// broken reference in content/scenes/ fails here rather than in front of a player.
#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/visuals/scene_visuals.h"
#include "game/content/CarCatalog.h"
#include "game/scenes/GameContent.h"

namespace {

TEST(SceneFiles, EveryRegisteredSceneBuildsWithoutAnError) {
  vt::Engine engine(vt::EngineConfig{"", false, false});
  game::registerGameContent(engine);
  for (const std::string& name : engine.scenes().names()) {
    SCOPED_TRACE(name);
    engine.log().clearMemory();
    ASSERT_TRUE(engine.scenes().switchNow(name));
    for (const std::string& line : engine.log().lines()) EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
    EXPECT_FALSE(engine.roots().empty());
  }
}

// The overlays built once at start-up, over every scene, are built from their own files.
TEST(SceneFiles, TheOverlaysOverEverySceneBuildWithoutAnError) {
  vt::Engine engine(vt::EngineConfig{"", false, false});
  game::registerGameContent(engine);
  ASSERT_TRUE(engine.scenes().switchNow("Menu"));
  for (const char* file : {"pages/ad_overlays.json", "pages/save_notice.json"}) {
    SCOPED_TRACE(file);
    engine.log().clearMemory();
    EXPECT_FALSE(engine.sceneFiles().build(file).empty());
    for (const std::string& line : engine.log().lines()) EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
  }
}

// One car prefab, built from the car data, is what the level drives and the garages and the menu
// show: car N of the level has car N's handling, and the same body as the showroom's car N,
// which stands on its floor.
TEST(SceneFiles, TheLevelsCarAndTheShowroomsAreTheSameCarsLook) {
  vt::Engine engine(vt::EngineConfig{"", false, false});
  vt::RenderSettings drawing;
  drawing.drawable = true;
  engine.setService<vt::RenderSettings>(&drawing);
  game::registerGameContent(engine);
  ASSERT_TRUE(engine.scenes().switchNow("InGame"));
  const game::CarCatalog& catalog = game::carCatalog();
  ASSERT_TRUE(catalog.ok());
  for (int n : {1, 7, 15}) {
    SCOPED_TRACE(n);
    vt::SceneObject* car = engine.find("Cars/Car" + std::to_string(n), true);
    ASSERT_NE(car, nullptr);
    EXPECT_FALSE(car->activeSelf()) << "the level activates the chosen one";
    EXPECT_EQ(car->tag(), "Player");
    auto* controller = car->getComponent<vt::VehicleController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->model.name, catalog.cars[static_cast<size_t>(n - 1)].name);
    vt::SceneObject* shown = engine.resources().instantiate("ShowroomCar" + std::to_string(n));
    ASSERT_NE(shown, nullptr);
    auto body = [](vt::SceneObject* o) {
      vt::SceneObject* b = o ? o->findByPath("Body") : nullptr;
      auto* r = b ? b->getComponent<vt::MeshRenderer>() : nullptr;
      return r && r->mesh ? r->mesh->positions.size() : size_t{0};
    };
    EXPECT_GT(body(car), 0u);
    EXPECT_EQ(body(car), body(shown->findChild("Car")));
    EXPECT_EQ(shown->findChild("Car")->getComponent<vt::VehicleController>(), nullptr) << "a look only";
    EXPECT_GT(shown->findChild("Car")->transform().localPosition().y, 0.0f) << "lifted onto its wheels";
    for (int w = 0; w < 4; ++w) EXPECT_NE(car->findChild("Wheel" + std::to_string(w)), nullptr);
    engine.destroy(*shown);
  }
}

}  // namespace
