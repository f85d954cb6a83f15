#pragma once
// The records part of the complete page: the medal this run won against the level's par time,
// the best time with this class of car, and how far the next medal is. When the page opens it
// records the run (game/state/RunRecords.h) and, for a new best or a better medal, lets a badge
// pop in with a chime a moment after the victory sound. None of it holds up the page's buttons:
// the badge is drawn over the panel and takes no presses.
#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"
#include "game/state/RunRecords.h"

namespace vt {
class Text;
}

class RecordBoard : public vt::Behaviour {
  VT_BEHAVIOUR(RecordBoard)

 public:
  vt::BehaviourRef<vt::Text> medalIcon;  // the medal glyph, in the medal's colour
  vt::BehaviourRef<vt::Text> medalName;  // "Gold", "Silver", "Bronze" or "No medal"
  vt::BehaviourRef<vt::Text> runTime;    // this run, "0:31.25"
  vt::BehaviourRef<vt::Text> bestTime;   // "Best 0:30.10"
  vt::BehaviourRef<vt::Text> nextMedal;  // "1.24 s off gold"; empty after gold
  vt::ObjectRef newBadge;                // "New best!", shown for a new best or a new medal
  vt::BehaviourRef<vt::Text> newBadgeText;

  static void bind(vt::Bindings<RecordBoard>& b);

  // What the last opening recorded; the run's time is 0 when it had none (no clock, no finish).
  const game::RunOutcome& outcome() const { return outcome_; }

  void Celebrate();  // the chime, by timed invocation once the victory sound has begun

  void onEnable() override;

 private:
  void show(double parSeconds);
  game::RunOutcome outcome_;
};
