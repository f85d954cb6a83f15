#pragma once
// A claim control's extra handler beside the calendar's own: it only leaves a trace in the log.
#include "engine/scene/behaviour.h"

class dailybonus : public vt::Behaviour {
  VT_BEHAVIOUR(dailybonus)

 public:
  static void bind(vt::Bindings<dailybonus>& b) { b.method("ClaimBtn", &dailybonus::ClaimBtn); }
  void ClaimBtn();
};
