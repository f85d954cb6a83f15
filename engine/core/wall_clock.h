#pragma once
// The wall clock the game reads for calendar time (the daily reward, the reminder), as opposed to
// the frame clock of engine/core/time.h. It is the device clock plus an offset that scripts and
// tests move (`clock advance HOURS`), so "30 hours later" is a line of a script, not a wait.
// Tests may also pin it to a fixed moment, so nothing depends on when they run.
#include <chrono>
#include <optional>

namespace vt {

class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using Duration = std::chrono::system_clock::duration;

  TimePoint now() const { return (pinned_ ? *pinned_ : std::chrono::system_clock::now()) + offset_; }
  // Moves the clock by a (possibly negative) number of hours, as a player changing the device
  // time would.
  void advanceHours(double hours) {
    offset_ += std::chrono::duration_cast<Duration>(std::chrono::duration<double, std::ratio<3600>>(hours));
  }
  Duration offset() const { return offset_; }
  void pin(TimePoint at) { pinned_ = at; }
  void unpin() { pinned_.reset(); }

 private:
  std::optional<TimePoint> pinned_;
  Duration offset_{0};
};

}  // namespace vt
