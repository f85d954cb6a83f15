#pragma once
// A jump trigger: the car entering it slows the game to 0.6 for the jump. The exit trigger, a
// reset or a page puts the time scale back.
#include "engine/scene/behaviour.h"

class JumpCamHndlr : public vt::Behaviour {
  VT_BEHAVIOUR(JumpCamHndlr)

 public:
  bool whilejumping = false;
  static JumpCamHndlr* insti;

  static void bind(vt::Bindings<JumpCamHndlr>& b) { b.method("camoff", &JumpCamHndlr::camoff); }
  void camoff();
  void start() override { insti = this; }
  void onDestroy() override {
    if (insti == this) insti = nullptr;
  }
  void onTriggerEnter(vt::SceneObject& other) override;
};
