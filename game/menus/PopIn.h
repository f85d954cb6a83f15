#pragma once
// Dialogs and notices of the garages come in with a short scale (about 0.2 s, real time, so a
// paused game shows them too) instead of a hard cut.
#include "engine/core/object_ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/tween.h"

namespace garage {

inline void showPoppingIn(const vt::ObjectRef& ref) {
  vt::SceneObject* o = ref.get();
  if (!o) return;
  o->setActive(true);
  vt::ScaleTweenOptions pop;
  pop.from = {0.8f, 0.8f, 1};
  pop.to = vt::Vec3::one();
  pop.speed = 1.4f;  // 0.28 of scale in 0.2 s
  pop.ignoreTimeScale = true;
  vt::ScaleTween::start(*o, pop);
}

}  // namespace garage
