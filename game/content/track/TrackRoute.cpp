/*
 * Measures a route and finds its nearest jump by plain scans over its lists.
 */
#include "game/content/track/TrackRoute.h"

namespace game::track {

float TrackRoute::length() const {
  float total = 0;
  // Spans across gaps count too; with fewer than two points the sum stays 0.
  for (size_t i = 1; i < points.size(); ++i) total += vt::distance(points[i - 1].position, points[i].position);
  return total;
}

const TrackJump* TrackRoute::jumpNear(vt::Vec3 where) const {
  const TrackJump* nearest = nullptr;
  for (const TrackJump& j : jumps)
    if (!nearest || vt::distance(j.takeOff, where) < vt::distance(nearest->takeOff, where)) nearest = &j;
  return nearest;
}

}  // namespace game::track
