#include "engine/vehicle/human_touch.h"

#include <algorithm>
#include <cmath>

namespace vt {

namespace {

// The same numbers from the same seed on every platform: the standard distributions are not
// specified bit for bit, the engine is.
float unit(std::mt19937& g) { return static_cast<float>(g() >> 8) / static_cast<float>(1u << 24); }

}  // namespace

HumanStyle HumanStyle::fromSeed(uint32_t seed) {
  std::mt19937 g(seed ^ 0x9e3779b9u);
  HumanStyle s;
  s.reactionTicks = 14 + static_cast<int>(unit(g) * 17);  // 14..30
  s.steerNoise = 0.02f + 0.06f * unit(g);
  s.pace = 0.9f + 0.2f * unit(g);
  return s;
}

HumanTouch::HumanTouch(HumanStyle style, uint32_t seed) : style_(style), random_(seed) {
  delay_.assign(static_cast<size_t>(std::max(style_.reactionTicks, 0)) + 1, DriveCommand{});
}

float HumanTouch::uniform() { return unit(random_) * 2 - 1; }

DriveCommand HumanTouch::apply(const DriveCommand& wanted) {
  delay_[at_] = wanted;
  at_ = (at_ + 1) % delay_.size();
  DriveCommand c = delay_[at_];  // the oldest: what was wanted reactionTicks ago
  // A drift that is pulled back toward the wheel's centre, about half a second to settle.
  wander_ += -wander_ * 0.02f + uniform() * 0.2f * style_.steerNoise;
  c.steer = std::clamp(c.steer + wander_, -1.0f, 1.0f);
  return c;
}

}  // namespace vt
