#pragma once
// Lights a gate's flags once the player's car has driven through it: grey before, glowing after,
// so a player sees which save points are behind them. The flags sit on the gate's object, which
// faces along the road.
#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"

namespace game::track {

class GateFlags : public vt::Behaviour {
  VT_BEHAVIOUR(GateFlags)
 public:
  float halfWidth = 7;  // of the opening
  vt::Color lit{0.25f, 0.95f, 0.35f, 1};
  void lateUpdate() override;
  bool passed() const { return passed_; }

 private:
  vt::ObjectRef car_;
  bool passed_ = false;
  bool sawCarBefore_ = false;
};

}  // namespace game::track
