/*
 * Sums the straight distances between neighbouring points, jumps included; fewer than two give 0.
 */
#include "game/content/track/TrackRoute.h"

namespace game::track {

float TrackRoute::length() const {
  float total = 0;
  for (size_t i = 1; i < points.size(); ++i) total += vt::distance(points[i - 1].position, points[i].position);
  return total;
}

}  // namespace game::track
