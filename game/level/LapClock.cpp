#include "game/level/LapClock.h"

#include <cmath>

#include "engine/audio/sound_player.h"
#include "engine/physics/components.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/engine.h"
#include "engine/ui/widgets.h"
#include "game/level/GameManager.h"
#include "game/state/RunRecords.h"
#include "game/state/StaticDataHandler.h"
#include "game/state/PlayMode.h"

namespace {

uint64_t ticksNow(vt::Engine& e) {
  vt::PhysicsWorld* world = vt::PhysicsWorld::of(e);
  return world ? world->tickCount() : 0;
}


}  // namespace

void LapClock::bind(vt::Bindings<LapClock>& b) {
  b.method("HideBadge", &LapClock::HideBadge)
      .field("panel", &LapClock::panel)
      .field("lapText", &LapClock::lapText)
      .field("bestText", &LapClock::bestText)
      .field("newBadge", &LapClock::newBadge);
}

void LapClock::start() {
  vt::Engine& e = engine();
  freeMode_ = game::freeModeChosen(e.prefs());
  panel.setActive(freeMode_);
  newBadge.setActive(false);
  if (!freeMode_) return;
  carClass_ = game::carClassOf(StaticDataHandler::instance().SelectedCar);
  bool damaged = false;
  best_ = game::RunRecords(e.prefs(), 1, 1).bestLapTicks(carClass_, &damaged);
  if (damaged)
    vt::logLine("free lap record: the stored best lap " + game::RunRecords::bestLapKey(carClass_) +
                " is not a time; ignored until a lap replaces it");
  show();
}

void LapClock::update() {
  if (!freeMode_) return;
  if (started_) stopWatching();
  if (!started_ && !listener_) {
    GameManager* gm = GameManager::instance;
    vt::SceneObject* car = gm ? gm->Car.get() : nullptr;
    vt::PhysicsWorld* world = vt::PhysicsWorld::of(engine());
    // The car is on the start line once it is chosen and shown; from then on each tick looks
    // whether it has moved off.
    if (car && car->activeInHierarchy() && world) {
      car_ = car;
      lapStart_ = ticksNow(engine());
      listener_ = world->addTickListener([this](uint64_t tick) { watchStart(tick); });
    }
  }
}

// After the frame's ticks: the HUD shows the lap as it stands when the frame is drawn.
void LapClock::lateUpdate() {
  if (freeMode_) show();
}

void LapClock::watchStart(uint64_t tick) {
  if (started_) return;
  vt::SceneObject* car = car_.get();
  const vt::RigidBody* body = car ? car->getComponent<vt::RigidBody>() : nullptr;
  if (!body) return;
  const vt::Vec3 v = body->velocity();
  if (std::hypot(v.x, v.z) < kMoveOffSpeed) {
    lapStart_ = tick;  // still standing: the lap has not begun
    return;
  }
  started_ = true;
}

void LapClock::stopWatching() {
  if (!listener_) return;
  if (vt::PhysicsWorld* world = vt::PhysicsWorld::of(engine())) world->removeTickListener(listener_);
  listener_ = 0;
}

int LapClock::ticksSoFar() const {
  if (!started_) return 0;
  const uint64_t now = ticksNow(engine());
  return now > lapStart_ ? static_cast<int>(now - lapStart_) : 0;
}

void LapClock::lapAt(uint64_t tick) {
  if (!freeMode_) return;
  if (!started_ || tick <= lapStart_) {
    // Carried round before the start was seen moving (cannot happen on a road): time from here.
    started_ = true;
    lapStart_ = tick;
    return;
  }
  const int ticks = static_cast<int>(tick - lapStart_);
  lapStart_ = tick;
  lastLap_ = ticks;
  ++laps_;
  const bool newBest = game::RunRecords(engine().prefs(), 1, 1).recordLap(carClass_, ticks);
  vt::logLine("lap " + std::to_string(laps_) + ": " + game::raceTimeText(ticks) + (newBest ? ", a new best lap" : ""));
  if (!newBest) return;
  best_ = ticks;
  // The complete page's badge and chime, lighter: a moment on the HUD, no press asked for.
  newBadge.setActive(false);
  newBadge.setActive(true);
  vt::SoundPlayer::play(engine(), "reward_coins", false);
  cancelInvoke("HideBadge");
  invoke("HideBadge", kBadgeSeconds);
}

void LapClock::HideBadge() { newBadge.setActive(false); }

void LapClock::show() {
  // Hundredths as the HUD shows them, to redraw a text only when what it says changes.
  const long lap = game::hundredthsOf(ticksSoFar());
  if (lap != shownLap_) {
    shownLap_ = lap;
    if (vt::Text* t = lapText.get()) t->setText(game::raceTimeText(ticksSoFar()));
  }
  if (best_ != shownBest_) {
    shownBest_ = best_;
    if (vt::Text* t = bestText.get()) t->setText(best_ > 0 ? game::raceTimeText(best_) : "-:--.--");
  }
}

void LapClock::onDestroy() { stopWatching(); }
