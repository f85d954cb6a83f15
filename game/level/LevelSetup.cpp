#include "game/level/LevelSetup.h"

#include "engine/scene/engine.h"
#include "engine/ui/widgets.h"
#include "engine/vehicle/driving_camera.h"
#include "game/content/CarCatalog.h"
#include "game/content/LevelContent.h"
#include "game/content/track/TrackBuilder.h"
#include "game/level/Car_Manager.h"
#include "game/level/GameManager.h"
#include "game/level/Timer.h"
#include "game/state/CameraChoices.h"
#include "game/state/StaticDataHandler.h"
#include "game/state/PlayMode.h"

namespace game {

namespace {

// The player's choices from the settings page; the jump and reset behaviour stay the camera's.
void applyCameraChoices(const CameraChoices& c, vt::DrivingCamera& chase) {
  chase.view = c.view == CameraChoices::Bumper ? vt::DrivingCamera::View::Bumper : vt::DrivingCamera::View::Chase;
  chase.distance = c.chaseDistance();
  chase.height = c.chaseHeight();
  chase.fieldOfView = c.fieldOfViewDegrees();
  chase.speedFieldOfView = c.speedFieldOfViewDegrees();
  chase.landingShake = c.landingShakeDegrees();
}

}  // namespace

void LevelSetup::bind(vt::Bindings<LevelSetup>& b) {
  b.field("gameManager", &LevelSetup::gameManager)
      .field("timer", &LevelSetup::timer)
      .field("chaseCamera", &LevelSetup::chaseCamera)
      .field("cars", &LevelSetup::cars);
}

Car_Manager* LevelSetup::drivenCar() {
  Car_Manager* car = driven_.get();
  if (car && car->live()) return car;
  for (const vt::ObjectRef& c : cars)
    if (Car_Manager* m = c ? c->getComponent<Car_Manager>() : nullptr; m && m->live()) {
      driven_ = m;
      return m;
    }
  return car;
}

void LevelSetup::onBuilt() {
  GameManager* gm = gameManager.get();
  Timer* clock = timer.get();
  if (!gm || !clock) return;
  const LevelContent& content = levelContent();
  const CarCatalog& catalog = carCatalog();
  if (content.freeTrack) gm->LevelPrefab = track::trackPrefab(*content.freeTrack);
  if (!catalog.ok()) gm->carDataProblem = catalog.error;
  if (vt::DrivingCamera* chase = chaseCamera.get()) setUpCamera(*chase);
  // The sky follows the level as soon as the level starts.
  gm->invoke("Skies_Control", 0);
  setUpClock(*gm, *clock);
}

// The chase camera swings to the side view while the driven car's jump camera flag is up, and
// frames the jump being taken.
void LevelSetup::setUpCamera(vt::DrivingCamera& chase) {
  const vt::BehaviourRef<LevelSetup> self(*this);
  chase.jumpFlag = [self] {
    Car_Manager* car = self ? self->drivenCar() : nullptr;
    return car && car->jumpCamHndlz;
  };
  chase.jumpSpan = [self](vt::DrivingCamera::Span& span) {
    Car_Manager* car = self ? self->drivenCar() : nullptr;
    return car && car->currentJump(span.from, span.to);
  };
  applyCameraChoices(CameraChoices::load(engine().prefs()), chase);
}

// The clock: held until the countdown ends; free mode has no clock at all.
void LevelSetup::setUpClock(GameManager& gm, Timer& clock) {
  const bool freeMode = game::freeModeChosen(engine().prefs());
  clock.LevelTime = levelContent().levelTime(StaticDataHandler::instance().SelectedLevel);
  clock.runningTimer = clock.LevelTime;
  vt::Text* clockText = clock.timerText.get();
  vt::Canvas* hud = gm.MainCanvas.get();
  if (freeMode) {
    if (clockText) clockText->gameObject().setActive(false);
    if (hud) hud->setEnabled(true);
  } else {
    if (clockText) clockText->text = Timer::clockText(clock.LevelTime);
    if (hud) hud->setEnabled(false);
  }
}

}  // namespace game
