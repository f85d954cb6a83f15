#pragma once
// The centre line of a built track, from the start to the end of the last piece, for whoever
// drives it without a player (the autopilot) and for the validator. Each point is on the road
// surface; `gapAfter` marks a point where the road stops and a jump begins.
#include <cstdint>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/core/math.h"

namespace game::track {

struct RoutePoint {
  vt::Vec3 position;
  float width = 12;
  bool gapAfter = false;
};

// One slow-motion jump: where the jump trigger stands at the take-off, where the gap's far side
// begins, and where the exit trigger gives the picture back to the chase camera.
struct TrackJump {
  vt::Vec3 takeOff, landing, exit;
};

class TrackRoute : public vt::Behaviour {
  VT_BEHAVIOUR(TrackRoute)

 public:
  std::vector<RoutePoint> points;
  int level = 0;
  float time = 0;
  float par = 0;  // the medals' par time, seconds
  std::vector<TrackJump> jumps;
  // The height of the ground the scenery stands on, well below the lowest road, and the seed
  // its props were placed by.
  float ground = 0;
  uint32_t scenerySeed = 0;
  float length() const;
  // The jump whose take-off is nearest `where`, or null on a track without jumps.
  const TrackJump* jumpNear(vt::Vec3 where) const;
};

}  // namespace game::track
