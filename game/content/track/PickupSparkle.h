#pragma once
// A golden sparkle where a pickup was taken: when the pickup's object goes away, a burst of
// glowing specks goes into the track's shared sparkle system.
#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"

namespace game::track {

class PickupSparkle : public vt::Behaviour {
  VT_BEHAVIOUR(PickupSparkle)
 public:
  vt::ObjectRef sparkles;  // holds the ParticleSystem; gone with the track
  void onDisable() override;
};

}  // namespace game::track
