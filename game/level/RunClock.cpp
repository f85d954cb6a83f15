#include "game/level/RunClock.h"

#include "engine/scene/engine.h"
#include "engine/physics/physics_world.h"
#include "game/level/Timer.h"
#include "game/state/StaticDataHandler.h"
#include "game/state/PlayMode.h"

namespace {

uint64_t ticksNow(vt::Engine& e) {
  vt::PhysicsWorld* world = vt::PhysicsWorld::of(e);
  return world ? world->tickCount() : 0;
}

}  // namespace

void RunClock::update() {
  if (released_) return;
  if (game::freeModeChosen(engine().prefs())) return;
  // The countdown releases the clock in the routine step, before this frame's ticks: the tick
  // count read here is the last one before driving starts.
  if (Timer::instance && Timer::instance->canCount) {
    released_ = true;
    releaseTick_ = ticksNow(engine());
  }
}

int RunClock::ticksSoFar() const {
  if (!released_) return 0;
  const uint64_t end = finishTick_ ? finishTick_ : ticksNow(engine());
  return end > releaseTick_ ? static_cast<int>(end - releaseTick_) : 0;
}

int RunClock::runTicks() const { return finished() ? ticksSoFar() : 0; }

void RunClock::finishAt(uint64_t tick) {
  if (!released_ || finishTick_ != 0 || tick <= releaseTick_) return;
  finishTick_ = tick;
}
