#pragma once
// Pop-in helpers for panels: when shown, the scale bounces from where it is to 1; `dum()`, called
// from the scene, grows it from zero to its own scale after `delay` seconds, linearly.
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"

class Set_Tween : public vt::Behaviour {
  VT_BEHAVIOUR(Set_Tween)

 public:
  float delay = 0;
  static void bind(vt::Bindings<Set_Tween>& b) { b.method("dum", &Set_Tween::dum).field("delay", &Set_Tween::delay); }
  void awake() override { ownScale_ = gameObject().transform().localScale(); }
  void onEnable() override {
    vt::ScaleTween::start(gameObject(), {gameObject().transform().localScale(), vt::Vec3::one(), 2.0f,
                                         0.0f, vt::Ease::OutBounce, true});
  }
  void dum() {
    vt::ScaleTween::start(gameObject(), {vt::Vec3::zero(), ownScale_, 0.8f, delay, vt::Ease::Linear,
                                         true});
  }

 private:
  vt::Vec3 ownScale_ = vt::Vec3::one();
};
