#pragma once
// Frame time. `deltaTime` is this frame's game time (real time multiplied by the time scale, so 0
// while the scale is 0); `unscaledDeltaTime` is real time. Headless runs feed exactly 1/60 s of
// real time per frame, so game time is exact up to floating-point rounding.
#include <cstdint>

namespace vt {

class Time {
 public:
  static constexpr double kFixedFrame = 1.0 / 60.0;
  static constexpr double kPhysicsTick = 1.0 / 120.0;

  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

  double deltaTime() const { return delta_; }
  double unscaledDeltaTime() const { return unscaledDelta_; }
  double time() const { return time_; }                  // game time since start
  double unscaledTime() const { return unscaledTime_; }  // real time since start
  uint64_t frameCount() const { return frame_; }

  // Starts a new frame of `realSeconds`; returns the number of whole physics ticks it holds.
  int beginFrame(double realSeconds) {
    ++frame_;
    unscaledDelta_ = realSeconds;
    delta_ = realSeconds * timeScale_;
    time_ += delta_;
    unscaledTime_ += realSeconds;
    tickAccumulator_ += delta_ / kPhysicsTick;
    // A small tolerance keeps 1/60 s at scale 1 at exactly two ticks despite rounding.
    int ticks = static_cast<int>(tickAccumulator_ + 1e-6);
    tickAccumulator_ -= ticks;
    if (tickAccumulator_ < 0) tickAccumulator_ = 0;
    return ticks;
  }

 private:
  float timeScale_ = 1.0f;
  double delta_ = 0, unscaledDelta_ = 0, time_ = 0, unscaledTime_ = 0;
  double tickAccumulator_ = 0;
  uint64_t frame_ = 0;
};

}  // namespace vt
