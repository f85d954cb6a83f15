#pragma once
// Pops its object in when shown: the scale grows from zero to the object's own scale with a
// bounce. `delay` is kept for the scene data that sets it; the pop-in starts at once.
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"

class scallingObj : public vt::Behaviour {
  VT_BEHAVIOUR(scallingObj)

 public:
  float delay = 0;
  void awake() override { ownScale_ = gameObject().transform().localScale(); }
  void onEnable() override {
    vt::ScaleTween::start(gameObject(), {vt::Vec3::zero(), ownScale_, 2.0f, 0.0f,
                                         vt::Ease::OutBounce, true});
  }

 private:
  vt::Vec3 ownScale_ = vt::Vec3::one();
};
