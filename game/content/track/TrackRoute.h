#pragma once
// The centre line of a built track, from the start to the end of the last piece, for whoever
// drives it without a player (the autopilot) and for the validator. Each point is on the road
// surface; `gapAfter` marks a point where the road stops and a jump begins.
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/core/math.h"

namespace game::track {

struct RoutePoint {
  vt::Vec3 position;
  float width = 12;
  bool gapAfter = false;
};

class TrackRoute : public vt::Behaviour {
  VT_BEHAVIOUR(TrackRoute)

 public:
  std::vector<RoutePoint> points;
  int level = 0;
  float time = 0;
  float length() const;
};

}  // namespace game::track
