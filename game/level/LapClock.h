#pragma once
// Free mode's lap times, in whole physics ticks counted the way the level clock counts a run. The
// free track loops: its lap gate at the end of the road carries the car back to the start line at
// speed. The first lap runs from the last tick the car stood on the start line to the tick it
// entered the lap gate; each later lap from one entry of the gate to the next. So a lap's time is
// exact and the same however fast the machine draws; like the level clock it runs on under the
// pause page, which stops the car, so a pause only ever makes a lap slower.
//
// The best lap with each class of car is kept in the records (game/state/RunRecords.h). The HUD's
// lap panel shows the running lap and the best, and a new best lap is told with the complete
// page's badge and chime, which take no presses.
#include <cstdint>

#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"

namespace vt {
class Text;
}

class LapClock : public vt::Behaviour {
  VT_BEHAVIOUR(LapClock)

 public:
  vt::ObjectRef panel;                  // the HUD's lap panel, shown in free mode only
  vt::BehaviourRef<vt::Text> lapText;   // the running lap, "0:12.34"
  vt::BehaviourRef<vt::Text> bestText;  // the best lap, "0:41.20"
  vt::ObjectRef newBadge;               // "New best lap!", for a moment after a new best

  // A car faster than this (metres a second, along the ground) has left the start line.
  static constexpr float kMoveOffSpeed = 0.5f;
  static constexpr double kBadgeSeconds = 2.5;

  static void bind(vt::Bindings<LapClock>& b);

  bool running() const { return started_; }
  // Ticks of the lap being driven, 0 before the car moves off.
  int ticksSoFar() const;
  int lapsDone() const { return laps_; }
  // The tick the running lap is counted from: the last lap's end once there was one.
  uint64_t lapStartTick() const { return lapStart_; }
  int lastLapTicks() const { return lastLap_; }
  // The best lap with this class of car, stored or set now; 0 for none.
  int bestTicks() const { return best_; }

  // Told by the car when it enters the lap gate, with the tick its trigger test found it on.
  void lapAt(uint64_t tick);
  void HideBadge();

  void start() override;
  void update() override;
  void lateUpdate() override;
  void onDestroy() override;

 private:
  void watchStart(uint64_t tick);
  void stopWatching();
  void show();

  bool freeMode_ = false;
  bool started_ = false;
  uint64_t lapStart_ = 0;  // the last tick before the lap's first
  int laps_ = 0, lastLap_ = 0, best_ = 0;
  int carClass_ = 0;
  int listener_ = 0;
  vt::ObjectRef car_;
  long shownLap_ = -1, shownBest_ = -1;
};
