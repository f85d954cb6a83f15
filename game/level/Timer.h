#pragma once
// The level's countdown clock: counts the time left down in game time once the start countdown
// releases it, shows it as minutes and seconds, and when the time is used up freezes the physics
// and opens the out-of-time page, once, until more time is granted.
#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"

namespace vt {
class Text;
}

class Timer : public vt::Behaviour {
  VT_BEHAVIOUR(Timer)

 public:
  float LevelTime = 120;
  float extraTime = 0;
  float runningTimer = 120;
  vt::BehaviourRef<vt::Text> timerText;
  bool canCount = true;
  bool doOnce = false;
  std::string Minits;
  std::string Seconds;

  static Timer* instance;
  static void bind(vt::Bindings<Timer>& b);

  // The clock text for `secondsLeft`: whole minutes, ":", two-digit seconds. The time is rounded
  // to whole seconds before it is split, so it never reads 0:60 or 1:100; below 0 it reads 0:00.
  static std::string clockText(float secondsLeft, std::string* minutes = nullptr,
                               std::string* seconds = nullptr);

  // What the out-of-time page calls when it grants more time.
  void GrantTime(float seconds);

  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  void timeOut();
};
