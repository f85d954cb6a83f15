#pragma once
// Lets the scene switch an object off by calling "selfdie"; `time` is kept for the scene data
// that sets it, nothing schedules it.
#include "engine/scene/scene_object.h"

class SelfDead : public vt::Behaviour {
  VT_BEHAVIOUR(SelfDead)

 public:
  float time = 1;
  static void bind(vt::Bindings<SelfDead>& b) { b.method("selfdie", &SelfDead::selfdie); }
  void selfdie() { gameObject().setActive(false); }
};
