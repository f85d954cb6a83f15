#pragma once
// The star that flies up when one is collected: every time it is shown it hides itself 1.6
// seconds later.
#include "engine/scene/scene_object.h"

class Moving_Star : public vt::Behaviour {
  VT_BEHAVIOUR(Moving_Star)

 public:
  static void bind(vt::Bindings<Moving_Star>& b) { b.method("SelfDead", &Moving_Star::SelfDead); }
  void onEnable() override { invoke("SelfDead", 1.6); }
  void SelfDead() { gameObject().setActive(false); }
};
