#pragma once
// The intro flight at the start of a level: two seconds on the first viewpoint, one on the
// second, then the driving camera takes over and the intro camera switches itself off.
#include "engine/core/behaviour.h"
#include "game/level/ObjectRef.h"

class introCam : public vt::Behaviour {
  VT_BEHAVIOUR(introCam)

 public:
  game::ObjectRef cam2;
  game::ObjectRef cam;
  game::ObjectRef dummycam;

  static void bind(vt::Bindings<introCam>& b) {
    b.method("cameraz", &introCam::cameraz).method("camz", &introCam::camz);
  }
  void start() override { invoke("cameraz", 2.0); }
  void cameraz();
  void camz();
};
