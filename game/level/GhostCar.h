#pragma once
// The best run's ghost, raced beside the player: a translucent copy of the car it was driven
// with, put each frame where that run was on the same tick since the clock's release. It has no
// body or collider, so nothing touches it, and it stops at the finish line, where its run
// crossed it. Shown while "ShowGhost" is on (the settings' switch, on by default) and the level
// has a ghost, which it has once it was finished once.
#include <cstdint>
#include <memory>

#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"
#include "game/state/GhostChoice.h"
#include "game/state/GhostRun.h"

class RunClock;

class GhostCar : public vt::Behaviour {
  VT_BEHAVIOUR(GhostCar)

 public:
  static constexpr const char* kSettingKey = game::kShowGhostKey;

  // The sample shown now (its index), -1 before it shows; and whether it stands at its finish.
  int shownSample() const { return shown_; }
  bool atFinish() const { return ghost_ && shown_ + 1 == ghost_->ticks(); }
  // The ghost's lead over the car in seconds at the car's position: positive when the ghost
  // was there earlier (it is ahead). Nothing to tell before the clock runs or without a ghost.
  bool gap(float& seconds) const;
  vt::SceneObject* ghostObject() const { return look_.get(); }

  void update() override;
  void lateUpdate() override;

 private:
  void build();

  vt::BehaviourRef<RunClock> clock_;
  vt::ObjectRef look_;
  std::shared_ptr<const game::GhostRun> ghost_;
  bool decided_ = false;
  int shown_ = -1;
  mutable size_t gapSearch_ = 0;  // where the last gap was found: the car only moves on
};
