#include "game/level/GhostRecorder.h"

#include <algorithm>

#include "engine/scene/engine.h"
#include "engine/physics/physics_world.h"
#include "game/level/GameManager.h"
#include "game/level/RunClock.h"
#include "game/level/Timer.h"
#include "game/state/GhostStore.h"
#include "game/state/StaticDataHandler.h"

void GhostRecorder::update() {
  if (offered_) return;
  RunClock* clock = clock_.get();
  if (!clock) {
    clock = gameObject().getComponent<RunClock>();
    if (!clock) return;
    clock_ = clock;
  }
  if (!listener_ && clock->released() && !clock->finished()) startRecording(*clock);
  if (!clock->finished()) return;
  // The finish was found by a tick's trigger test: the samples after it are the glide.
  stopRecording();
  offered_ = true;
  const int ticks = clock->runTicks();
  if (ticks <= 0 || ticks > run_.ticks()) return;
  run_.poses.resize(static_cast<size_t>(ticks));
  StaticDataHandler& state = StaticDataHandler::instance();
  run_.level = state.SelectedLevel;
  run_.car = state.SelectedCar;
  if (game::GhostStore::of(engine()).offer(run_)) vt::logLine("ghost kept: the fastest run of level " + std::to_string(run_.level));
}

void GhostRecorder::startRecording(RunClock& clock) {
  vt::PhysicsWorld* world = vt::PhysicsWorld::of(engine());
  GameManager* gm = GameManager::instance;
  if (!world || !gm || !gm->Car) return;
  car_ = gm->Car;
  firstTick_ = clock.releaseTick() + 1;
  run_.poses.clear();
  // Reserved for the level's whole clock, so recording never reallocates mid-run.
  if (Timer* t = Timer::instance) run_.poses.reserve(static_cast<size_t>(std::min(t->LevelTime, 3600.0f) * 120) + 1);
  listener_ = world->addTickListener([this](uint64_t tick) { sample(tick); });
}

void GhostRecorder::sample(uint64_t tick) {
  if (tick < firstTick_ || run_.poses.size() >= game::kMaxGhostSamples) return;
  vt::SceneObject* car = car_.get();
  if (!car) return;
  // One sample per tick since the release, in order; a tick is never skipped, so index and
  // tick agree (sample i is tick firstTick_ + i).
  run_.poses.push_back({car->transform().position(), car->transform().rotation()});
}

void GhostRecorder::stopRecording() {
  if (!listener_) return;
  if (vt::PhysicsWorld* world = vt::PhysicsWorld::of(engine())) world->removeTickListener(listener_);
  listener_ = 0;
}

void GhostRecorder::onDestroy() { stopRecording(); }
