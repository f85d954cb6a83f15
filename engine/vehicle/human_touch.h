#pragma once
// What turns the autopilot into a driver that plays like a person: it sees late (a reaction
// delay, the command of a moment ago reaches the car now), its hands wander (steering noise that
// drifts and comes back, not white jitter) and it keeps its own pace (a little slower or faster
// than the autopilot's careful speeds, jumps included). Seeded, so an attempt can be played
// again tick for tick; each driver keeps its own generator.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/vehicle/drive_command.h"

namespace vt {

struct HumanStyle {
  int reactionTicks = 0;   // ticks of 1/120 s between seeing and doing
  float steerNoise = 0;    // how far the hands wander, as a share of full lock
  float pace = 1;          // times the autopilot's speeds
  // A style drawn from a seed: reactions of 0.12 to 0.25 s, noise of 0.02 to 0.08 of full lock,
  // a pace of 0.9 to 1.1.
  static HumanStyle fromSeed(uint32_t seed);
};

class HumanTouch {
 public:
  HumanTouch(HumanStyle style, uint32_t seed);

  const HumanStyle& style() const { return style_; }
  // Takes the command the autopilot would give now and returns the one the driver's hands give.
  DriveCommand apply(const DriveCommand& wanted);

 private:
  float uniform();  // -1..1

  HumanStyle style_;
  std::mt19937 random_;
  std::vector<DriveCommand> delay_;  // a ring of the last reactionTicks commands
  size_t at_ = 0;
  float wander_ = 0;
};

}  // namespace vt
