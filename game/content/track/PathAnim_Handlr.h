#pragma once
// A trigger that sets a track animation off when the player car passes: the animator on its own
// object or the nearest parent starts playing and the first child (what moves) appears.
#include "engine/scene/animator.h"
#include "engine/scene/scene_object.h"

class PathAnim_Handlr : public vt::Behaviour {
  VT_BEHAVIOUR(PathAnim_Handlr)

 public:
  void onTriggerEnter(vt::SceneObject& other) override {
    if (!other.compareTag("Player")) return;
    if (auto* animator = gameObject().getComponentInParent<vt::Animator>()) animator->setEnabled(true);
    if (vt::SceneObject* first = gameObject().child(0)) first->setActive(true);
  }
};
