#include "game/level/RouteDriving.h"

#include <algorithm>
#include <cmath>

#include "game/content/track/TrackRoute.h"

namespace game {

namespace {

constexpr float kGravity = 9.81f;
// The speed is raised this much above the bare minimum: the car loses a little on the ramp, and
// landing with the rear wheels on the edge would tip it.
constexpr float kJumpMargin = 1.15f;

float flatDistance(vt::Vec3 a, vt::Vec3 b) { return std::hypot(b.x - a.x, b.z - a.z); }

// Horizontal distance flown from a take-off at `speed` m/s on `slope` until the car is `drop`
// metres below the take-off.
float flight(float speed, float slope, float drop) {
  float angle = std::atan(slope);
  float vx = speed * std::cos(angle), vy = speed * std::sin(angle);
  float t = (vy + std::sqrt(vy * vy + 2 * kGravity * std::max(drop, 0.0f))) / kGravity;
  return vx * t;
}

}  // namespace

float jumpSpeedKmh(float gap, float drop, float slope, float carLength, float limitKmh) {
  const float needed = gap + carLength;
  for (float kmh = 30; kmh <= limitKmh; kmh += 1) {
    if (flight(kmh / 3.6f, slope, drop) >= needed) return std::min(kmh * kJumpMargin, limitKmh);
  }
  return 0;
}

DrivingRoute drivingRoute(const std::vector<track::RoutePoint>& line, const vt::CarModel& car) {
  DrivingRoute r;
  for (const track::RoutePoint& p : line) r.points.push_back(p.position);
  r.speedsKmh.assign(line.size(), 0);
  const float limit = car.topSpeed * 0.95f;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    if (!line[i].gapAfter) continue;
    vt::Vec3 takeOff = line[i].position, landing = line[i + 1].position;
    float slope = 0;
    if (i > 0) {
      float run = flatDistance(line[i - 1].position, takeOff);
      if (run > 1e-3f) slope = (takeOff.y - line[i - 1].position.y) / run;
    }
    float speed = jumpSpeedKmh(flatDistance(takeOff, landing), takeOff.y - landing.y, slope, car.size.z, limit);
    if (speed <= 0) speed = limit;  // the best this car can do
    speed = std::max(speed, std::min(kRouteCruiseKmh, limit));
    // Hold it over the run-up, over the gap, and onto the landing.
    float back = 0;
    for (size_t j = i; j > 0 && back < kJumpRunUpMetres; --j) {
      r.speedsKmh[j] = std::max(r.speedsKmh[j], speed);
      back += flatDistance(line[j - 1].position, line[j].position);
    }
    r.speedsKmh[i + 1] = std::max(r.speedsKmh[i + 1], speed);
  }
  return r;
}

}  // namespace game
