/*
 * Turns a waypoint route and the car's state into one drive command per call. Each call moves the
 * index of the next waypoint past those the car has crossed, then steers at a point further along
 * the route and sets throttle or brake from the gap to a target speed. The look-ahead and the
 * speed choice index the route unchecked, so they run only after the empty and finished cases have
 * returned.
 */
#include "engine/vehicle/autopilot.h"

#include <algorithm>
#include <cmath>

namespace vt {

namespace {

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

}  // namespace

void Autopilot::setWaypoints(std::vector<Vec3> points, std::vector<float> speedsKmh) {
  points_ = std::move(points);
  speeds_ = std::move(speedsKmh);
  // Pads missing speeds with 0, which targetSpeed reads as cruise speed, and drops surplus ones.
  speeds_.resize(points_.size(), 0.0f);
  started_ = false;
  finished_ = false;
  next_ = 0;
}

void Autopilot::pickStart(Vec3 p) {
  size_t best = 0;
  float bestDist = 1e30f;
  for (size_t i = 0; i < points_.size(); ++i) {
    float d = (points_[i] - p).lengthSquared();
    if (d < bestDist) {
      bestDist = d;
      best = i;
    }
  }
  next_ = best;
  started_ = true;
  finished_ = false;
}

// A waypoint is passed once the car is beyond the plane through it across the route.
void Autopilot::advance(Vec3 p) {
  while (next_ < points_.size()) {
    Vec3 along = next_ + 1 < points_.size() ? points_[next_ + 1] - points_[next_]
                 : next_ > 0               ? points_[next_] - points_[next_ - 1]
                                           : Vec3{};
    // The last waypoint borrows the direction of the segment before it; with no direction at all,
    // coming within 3 m counts.
    bool passed = along.lengthSquared() > 0 ? dot(flat(p - points_[next_]), flat(along)) > 0
                                            : flat(p - points_[next_]).length() < 3.0f;
    if (!passed) break;
    ++next_;
  }
  if (next_ >= points_.size()) finished_ = true;
}

Vec3 Autopilot::lookAhead(Vec3 p, float distance) const {
  Vec3 from = p;
  for (size_t i = next_; i < points_.size(); ++i) {
    float seg = flat(points_[i] - from).length();
    // With 10 m to go and the waypoint 4 m off, 6 m remain: 0.3 of a following 20 m segment.
    if (seg >= distance) return from + (points_[i] - from) * (distance / std::max(seg, 1e-4f));
    distance -= seg;
    from = points_[i];
  }
  return points_.back();
}

float Autopilot::targetSpeed(Vec3 p, float topSpeedKmh) const {
  const float pace = human_ ? human_->style().pace : 1.0f;
  float speed = std::min(cruiseKmh_ * pace, topSpeedKmh * 0.95f);
  if (next_ < speeds_.size() && speeds_[next_] > 0) speed = std::min(speeds_[next_] * pace, topSpeedKmh * 0.95f);
  // Slow down for the sharpest bend in the next 40 metres: a right angle halves the speed.
  float travelled = flat(points_[next_] - p).length();
  for (size_t i = next_; i + 1 < points_.size() && travelled < 40.0f; ++i) {
    Vec3 in = flat(i > 0 ? points_[i] - points_[i - 1] : points_[i] - p).normalized();
    Vec3 out = flat(points_[i + 1] - points_[i]).normalized();
    float turn = std::acos(std::clamp(dot(in, out), -1.0f, 1.0f)) * kRadToDeg;
    // Bends compound: from 70 km/h one right angle gives 35, a second 17.5, raised to 25. The
    // outer min keeps a speed already below 25.
    speed = std::min(speed, std::max(25.0f, speed * (1.0f - 0.5f * std::min(turn, 90.0f) / 90.0f)));
    travelled += flat(points_[i + 1] - points_[i]).length();
  }
  return speed;
}

DriveCommand Autopilot::command(const CarState& car, float topSpeedKmh) {
  DriveCommand c = plainCommand(car, topSpeedKmh);
  return human_ ? human_->apply(c) : c;
}

DriveCommand Autopilot::plainCommand(const CarState& car, float topSpeedKmh) {
  DriveCommand c;
  if (points_.empty()) {
    // No route: straight ahead at cruise speed.
    float err = std::min(cruiseKmh_, topSpeedKmh) - car.speedKmh;
    c.throttle = std::clamp(err / 10.0f, 0.0f, 1.0f);
    return c;
  }
  if (!started_) pickStart(car.position);
  advance(car.position);
  if (finished_) {
    // Released near standstill, since a brake held there reverses the car.
    c.brake = car.speedKmh > 1.0f ? 1.0f : 0.0f;
    return c;
  }

  const float speed = car.speedKmh / 3.6f;
  const Vec3 target = lookAhead(car.position, 5.0f + std::abs(speed) * 0.35f);
  const Vec3 local = car.rotation.inverse() * (target - car.position);
  const float angle = std::atan2(local.x, std::max(local.z, 0.01f));
  c.steer = std::clamp(angle / 0.5f, -1.0f, 1.0f);

  const float err = targetSpeed(car.position, topSpeedKmh) - car.speedKmh;
  if (car.wheelsOnGround == 0) {
    // Airborne: wheels straight, throttle steady, nothing that would tip the car.
    c.steer = 0;
    c.throttle = err > 0 ? 0.5f : 0.0f;
    return c;
  }
  // On target the throttle rests at 0.1. From about 0.8 to 4 km/h too fast the car coasts; beyond
  // that it brakes, fully at 15.
  c.throttle = std::clamp(err / 8.0f + 0.1f, 0.0f, 1.0f);
  if (err < -4.0f) {
    c.throttle = 0;
    c.brake = std::clamp(-err / 15.0f, 0.0f, 1.0f);
  }
  return c;
}

}  // namespace vt
