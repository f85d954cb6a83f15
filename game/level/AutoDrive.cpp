#include "game/level/AutoDrive.h"

#include <cstdio>

#include "engine/scene/engine.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/level/GameManager.h"
#include "game/level/RouteDriving.h"
#include "game/level/Timer.h"
#include "game/content/track/TrackRoute.h"
#include "game/state/StaticDataHandler.h"
#include "game/state/PlayMode.h"

void AutoDrive::update() {
  GameManager* gm = GameManager::instance;
  auto* wanted = engine().service<game::AutoplaySetting>();
  const bool autoplay = wanted && wanted->engaged;
  // The first start of level 1 waits on the help page; the autopilot reads it and plays on.
  if (autoplay && gm && !helpPressed_ && gm->helpPage.activeSelf()) {
    helpPressed_ = true;
    vt::logLine("autopilot: pressing Play on the help page");
    gm->HelpClick();
  }
  vt::SceneObject* car = gm ? gm->Car.get() : nullptr;
  auto* vc = car ? car->getComponent<vt::VehicleController>() : nullptr;
  if (!vc || !car->activeInHierarchy()) return;
  if (routedCar_ != car->id()) {
    auto* route = engine().findObjectOfType<game::track::TrackRoute>();
    if (!route) return;
    game::DrivingRoute r = game::drivingRoute(route->points, vc->model);
    vc->autopilot().setWaypoints(std::move(r.points), std::move(r.speedsKmh));
    vc->autopilot().setCruiseSpeed(game::kRouteCruiseKmh);
    if (wanted && wanted->humanSeed != 0)
      vc->autopilot().setHumanTouch(vt::HumanTouch(vt::HumanStyle::fromSeed(wanted->humanSeed), wanted->humanSeed));
    routedCar_ = car->id();
  }
  if (engaged_ || !autoplay) return;
  bool freeMode = game::freeModeChosen(engine().prefs());
  bool released = Timer::instance && Timer::instance->canCount;
  if (!freeMode && !released) return;
  vc->setAutopilot(true);
  engaged_ = true;
  vt::logLine("autopilot engaged");
  // A seeded human-like attempt says how this driver drives, so a study's odd attempt can be
  // read from its log and played again from its seed.
  if (const vt::HumanTouch* human = vc->autopilot().humanTouch()) {
    const vt::HumanStyle& s = human->style();
    char text[160];
    std::snprintf(text, sizeof text, "autopilot: driving like a person (seed %u): reacting in %.2f s, hands wandering %.0f%% of full lock, at %.2f of its pace",
                  wanted->humanSeed, s.reactionTicks / 120.0, s.steerNoise * 100.0, static_cast<double>(s.pace));
    vt::logLine(text);
  }
}
