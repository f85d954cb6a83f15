#pragma once
// Watches one attempt at a level the way a spectator would and says what happened, in plain
// lines: the countdown, the clock's release, each save point, the finish, the page shown. It also
// decides the attempt: passed when the car crossed the finish within the level's time, reached
// its final position and the complete page opened (in free mode: when the car reached the end of
// the track); failed when the car fell, the time ran out or the level could not start. The
// headless autoplay and the demo read it; it changes nothing in the level.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"

class AttemptWatch : public vt::Behaviour {
  VT_BEHAVIOUR(AttemptWatch)

 public:
  enum class Outcome { Running, Passed, Failed };

  Outcome outcome() const { return outcome_; }
  bool decided() const { return outcome_ != Outcome::Running; }
  // One sentence: how the attempt ended, or where it stands.
  const std::string& verdict() const { return verdict_; }
  // Everything reported so far, each line with the game time it happened at.
  const std::vector<std::string>& lines() const { return lines_; }
  std::function<void(const std::string&)> onLine;

  // Ends a running attempt from outside (the run's own time limit).
  void giveUp(const std::string& why);
  // Metres of the track's centre line driven so far, and its whole length (0 before the track).
  float metresDriven() const;
  float trackLength() const;

  void update() override;

 private:
  void report(const std::string& text);
  void decide(Outcome o, const std::string& why);
  std::string whereTheCarIs() const;

  Outcome outcome_ = Outcome::Running;
  std::string verdict_ = "the attempt is running";
  std::vector<std::string> lines_;
  bool countdownSeen_[4] = {false, false, false, false};
  bool clockSeen_ = false, finishSeen_ = false, finalSeen_ = false;
  bool carSeen_ = false, helpSeen_ = false;
  int savePoint_ = 0;
  float clockAtFinish_ = 0;
};
