#include "game/scenes/LevelScene.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/vehicle_audio/vehicle_sound.h"
#include "engine/scene/engine.h"
#include "engine/ui/widgets.h"
#include "engine/vehicle/driving_camera.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/content/CarCatalog.h"
#include "game/content/CarLook.h"
#include "game/content/LevelContent.h"
#include "game/content/track/TrackBuilder.h"
#include "game/level/Car_Manager.h"
#include "game/level/GameManager.h"
#include "game/level/Timer.h"
#include "game/state/CameraChoices.h"
#include "game/state/StaticDataHandler.h"

namespace game {

namespace {

// The fifteen cars, inactive, under the object that asks for them; car i + 1 is child i (see
// docs/levels.md). Each is a real car: a vehicle controller with that car's data, its body and
// four wheels to draw, and its audio sources.
bool buildCarLineup(vt::Engine& e, vt::SceneObject& root, const vt::FieldValue& args, std::string& error) {
  auto startArg = args.member("start");
  auto effectArg = args.member("collectingEffect");
  vt::SceneObject* start = startArg ? startArg->object(error) : nullptr;
  if (!start) {
    error = "start: " + (error.empty() ? std::string("expected the path of the start position") : error);
    return false;
  }
  vt::SceneObject* effect = effectArg ? effectArg->object(error) : nullptr;
  if (!effect) {
    error = "collectingEffect: " + (error.empty() ? std::string("expected the path of the pickup effect") : error);
    return false;
  }
  const CarCatalog& catalog = carCatalog();
  for (int i = 0; i < kCarCount; ++i) {
    vt::SceneObject& car = e.createObject("Car" + std::to_string(i + 1), &root);
    car.setTag("Player");
    car.transform().setPositionAndRotation(start->transform().position(), {});
    vt::CarModel model = catalog.ok() ? catalog.cars[std::min<size_t>(i, catalog.cars.size() - 1)] : vt::CarModel{};
    buildCarLook(e, car, model);
    if (catalog.ok()) car.addComponent<vt::VehicleController>().model = model;
    car.addComponent<vt::AudioSource>().clip = "pickup_coin";
    e.createObject("All Audio Sources", &car).addComponent<vt::VehicleSound>();
    e.createObject("Exhaust Flame AudioSource", &car).addComponent<vt::AudioSource>();
    car.addComponent<Car_Manager>().Collecting_Effect = effect;
    car.setActive(false);
  }
  return true;
}

// The player's choices from the settings page; the jump and reset behaviour stay the camera's.
void applyCameraChoices(const CameraChoices& c, vt::DrivingCamera& chase) {
  chase.view = c.view == CameraChoices::Bumper ? vt::DrivingCamera::View::Bumper : vt::DrivingCamera::View::Chase;
  chase.distance = c.chaseDistance();
  chase.height = c.chaseHeight();
  chase.fieldOfView = c.fieldOfViewDegrees();
  chase.speedFieldOfView = c.speedFieldOfViewDegrees();
  chase.landingShake = c.landingShakeDegrees();
}

// What the scene file cannot know: the level's track and time, whether the car data is usable,
// and whether the run is in free mode.
void configureLevel(vt::Engine& e) {
  GameManager* gm = e.findObjectOfType<GameManager>(true);
  Timer* timer = e.findObjectOfType<Timer>(true);
  if (!gm || !timer) return;
  const LevelContent& content = levelContent();
  const CarCatalog& catalog = carCatalog();
  const bool freeMode = e.prefs().getInt(ProgressKeys::kFreemode, 0) == 1;

  if (content.freeTrack) gm->LevelPrefab = track::trackPrefab(*content.freeTrack);
  if (!catalog.ok()) gm->carDataProblem = catalog.error;
  // The chase camera swings to the side view while the car's jump camera flag is up, and frames
  // the jump being taken.
  if (vt::SceneObject* camera = e.find("Main Camera", true))
    if (auto* chase = camera->getComponent<vt::DrivingCamera>()) {
      chase->jumpFlag = [] { return Car_Manager::instance && Car_Manager::instance->jumpCamHndlz; };
      chase->jumpSpan = [](vt::DrivingCamera::Span& span) {
        return Car_Manager::instance && Car_Manager::instance->currentJump(span.from, span.to);
      };
      applyCameraChoices(CameraChoices::load(e.prefs()), *chase);
    }
  // The sky follows the level as soon as the level starts.
  gm->invoke("Skies_Control", 0);

  // The clock: held until the countdown ends; free mode has no clock at all.
  timer->LevelTime = content.levelTime(StaticDataHandler::instance().SelectedLevel);
  timer->runningTimer = timer->LevelTime;
  vt::Text* clockText = timer->timerText.get();
  vt::Canvas* hud = gm->MainCanvas.get();
  if (freeMode) {
    if (clockText) clockText->gameObject().setActive(false);
    if (hud) hud->setEnabled(true);
  } else {
    if (clockText) clockText->text = Timer::clockText(timer->LevelTime);
    if (hud) hud->setEnabled(false);
  }
}

}  // namespace

void registerLevelScene(vt::Engine& engine) {
  registerLevelTemplates(engine, levelContent());
  engine.sceneFiles().addGenerator("carLineup", buildCarLineup);
  auto add = [&](const std::string& name) {
    engine.sceneFiles().registerScene(name, kLevelSceneFile, configureLevel);
  };
  for (const char* name : kLevelSceneNames) add(name);
  for (int k = 1; k <= kCareerLevels; ++k) add("Level_" + std::to_string(k));
}

}  // namespace game
