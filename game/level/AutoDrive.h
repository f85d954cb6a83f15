#pragma once
// Gives the player car the track's route, so the autopilot can take over at any time (the
// `drive autopilot` script command), and engages it when the run asked for it: at the end of
// the start countdown in a career level, at once in free mode. The run asks through the
// `AutoplaySetting` engine service; without it the player drives. An autopilot run also presses
// Play on the first-start help page, as a player would.
#include <cstdint>

#include "engine/scene/behaviour.h"

namespace game {

struct AutoplaySetting {
  bool engaged = false;
  // Non-zero: the autopilot drives like a person, seeded by this (engine/vehicle/human_touch.h).
  uint32_t humanSeed = 0;
};

}  // namespace game

class AutoDrive : public vt::Behaviour {
  VT_BEHAVIOUR(AutoDrive)

 public:
  void update() override;

 private:
  uint64_t routedCar_ = 0;  // the car that has the route
  bool engaged_ = false;
  bool helpPressed_ = false;
};
