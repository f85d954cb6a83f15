#pragma once
// Turns a track's centre line into a route for the autopilot: the points to drive through and
// the speed to hold toward each. Most of the road is driven at the cruise speed; the run-up to a
// jump asks for the speed that carries the car over the gap with room to spare, computed from
// the take-off slope, the gap's length and the drop to the landing.
#include <vector>

#include "engine/core/math.h"
#include "engine/vehicle/car_model.h"

namespace game::track {
class TrackRoute;
struct RoutePoint;
}

namespace game {

struct DrivingRoute {
  std::vector<vt::Vec3> points;
  std::vector<float> speedsKmh;  // 0: the cruise speed
};

inline constexpr float kRouteCruiseKmh = 70;
// How far before a take-off the car already holds the jump's speed.
inline constexpr float kJumpRunUpMetres = 45;

// The slowest take-off speed, in km/h, that flies `gap` metres (plus the car's length) and lands
// `drop` metres lower, leaving a ramp that climbs at `slope` (rise over run). 0 when no speed up
// to `limitKmh` does it.
float jumpSpeedKmh(float gap, float drop, float slope, float carLength, float limitKmh);

DrivingRoute drivingRoute(const std::vector<track::RoutePoint>& centreLine, const vt::CarModel& car);

}  // namespace game
