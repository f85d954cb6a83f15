#pragma once
// A five-step countdown of digit pictures, restarted each time it is shown: 5, then 4, 3, 2 and
// 1 a second apart, each step a timed invocation of the next. It ends with 1 showing and changes
// nothing on the page it sits on.
#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"
#include "engine/scene/scene_object.h"

class rewardTimer : public vt::Behaviour {
  VT_BEHAVIOUR(rewardTimer)

 public:
  vt::ObjectRef one, two, three, four, five;

  static void bind(vt::Bindings<rewardTimer>& b);

  void fourFun();
  void threeFun();
  void twoFun();
  void OneFun();

  void onEnable() override;
};

// A popup the scene shows; its close button hides it.
class ResetCarPage : public vt::Behaviour {
  VT_BEHAVIOUR(ResetCarPage)

 public:
  static void bind(vt::Bindings<ResetCarPage>& b) { b.method("closePop", &ResetCarPage::closePop); }
  void closePop() { gameObject().setActive(false); }
};
