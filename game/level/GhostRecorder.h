#pragma once
// Records the player car's pose after every physics tick from the clock's release, and when the
// car has crossed the finish offers the run to the level's ghost store, which keeps it when it is
// the fastest yet. A sample costs a transform read and 28 bytes: a three-minute level holds about
// 600 KB until the run ends, and its file about a quarter of that (game/state/GhostRun.h).
#include <cstdint>

#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"
#include "game/state/GhostRun.h"

class RunClock;

class GhostRecorder : public vt::Behaviour {
  VT_BEHAVIOUR(GhostRecorder)

 public:
  const game::GhostRun& recording() const { return run_; }

  void update() override;
  void onDestroy() override;

 private:
  void startRecording(RunClock& clock);
  void stopRecording();
  void sample(uint64_t tick);

  vt::BehaviourRef<RunClock> clock_;
  vt::ObjectRef car_;
  game::GhostRun run_;
  uint64_t firstTick_ = 0;
  int listener_ = 0;
  bool offered_ = false;
};
