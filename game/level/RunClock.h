#pragma once
// The race time of an attempt in whole physics ticks: from the tick the level clock is released
// at the end of the countdown to the tick on which the car crossed the finish. Ticks follow game
// time, so a frozen clock (the out-of-time page) adds nothing and the time is the same however
// fast the machine draws. Career levels only: free mode has no clock.
#include <cstdint>

#include "engine/scene/behaviour.h"

class RunClock : public vt::Behaviour {
  VT_BEHAVIOUR(RunClock)

 public:
  bool released() const { return released_; }
  // The physics tick count when the clock was released; the first driven tick is the next one.
  uint64_t releaseTick() const { return releaseTick_; }
  // Ticks driven so far, 0 before the release; stops at the finish.
  int ticksSoFar() const;
  bool finished() const { return finishTick_ != 0; }
  // The race time, 0 until the car has crossed the finish.
  int runTicks() const;

  // Told by the car when it crosses the finish, with the tick its trigger test found it on.
  void finishAt(uint64_t tick);

  void update() override;

 private:
  bool released_ = false;
  uint64_t releaseTick_ = 0;
  uint64_t finishTick_ = 0;
};
