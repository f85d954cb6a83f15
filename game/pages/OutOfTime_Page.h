#pragma once
// The out-of-time page, shown by the level clock when the time is used up (physics already
// frozen). A rewarded video (or the rewarded-interstitial offer) grants 300 more seconds after a
// 2-second wait; giving up hides the car and the controls and shows the failed page.
#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"

class OutOfTime_Page : public vt::Behaviour {
  VT_BEHAVIOUR(OutOfTime_Page)

 public:
  static OutOfTime_Page* insti;

  vt::ObjectRef frameObj;
  vt::ObjectRef rewardIntFrame;
  vt::ObjectRef waitingpage;
  float ExtraTime = 0;

  static constexpr float kGrantedSeconds = 300;

  static void bind(vt::Bindings<OutOfTime_Page>& b);

  void Ok_OutOfTime();
  void close_OutOfTime();
  void watingtime();
  void adding_Time();

  void awake() override;
  void onEnable() override;
  void update() override;
  void onDestroy() override;
};
