#pragma once
// The autopilot: an input source that drives the car along a list of waypoints (for example the
// centre line of a track) at a safe speed for ramps and jumps. Tests, the level validator and the
// headless demo use it in place of a player.
//
// It steers toward a point a little ahead on the route (further ahead the faster it goes), slows
// for bends, and holds each waypoint's own speed when one is given: a jump wants enough speed to
// clear its gap and not much more. In the air it keeps the wheels straight and the throttle steady.
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/vehicle/drive_command.h"
#include "engine/vehicle/human_touch.h"
#include "engine/vehicle/vehicle_dynamics.h"

namespace vt {

class Autopilot {
 public:
  static constexpr float kDefaultCruiseKmh = 70.0f;

  // The route, in world space, in driving order. `speedsKmh` may give each waypoint the speed
  // to hold while driving toward it; 0 (or a missing entry) means the cruise speed.
  void setWaypoints(std::vector<Vec3> points, std::vector<float> speedsKmh = {});
  void setCruiseSpeed(float kmh) { cruiseKmh_ = kmh; }

  // Starts again from the waypoint nearest the car, as after a reset to a respawn point.
  void restart() { started_ = false; }

  // Whether it has passed the last waypoint (then it stops).
  bool finished() const { return finished_; }

  DriveCommand command(const CarState& car, float topSpeedKmh);

  // Drives like a person instead (human_touch.h): late, with wandering hands, at its own pace.
  // Nothing: the plain autopilot.
  void setHumanTouch(std::optional<HumanTouch> touch) { human_ = std::move(touch); }
  const HumanTouch* humanTouch() const { return human_ ? &*human_ : nullptr; }

 private:
  DriveCommand plainCommand(const CarState& car, float topSpeedKmh);
  void pickStart(Vec3 position);
  void advance(Vec3 position);
  Vec3 lookAhead(Vec3 position, float distance) const;
  float targetSpeed(Vec3 position, float topSpeedKmh) const;

  std::vector<Vec3> points_;
  std::vector<float> speeds_;
  float cruiseKmh_ = kDefaultCruiseKmh;
  size_t next_ = 0;
  bool started_ = false;
  bool finished_ = false;
  std::optional<HumanTouch> human_;
};

}  // namespace vt
