#pragma once
// The intro flight at the start of a level: two seconds on the first viewpoint, one on the
// second, then the driving camera takes over and the intro camera switches itself off.
#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"

class introCam : public vt::Behaviour {
  VT_BEHAVIOUR(introCam)

 public:
  // How long each viewpoint is held, in game seconds.
  static constexpr double kFirstShotSeconds = 2.0;
  static constexpr double kSecondShotSeconds = 1.0;

  vt::ObjectRef cam2;
  vt::ObjectRef cam;
  vt::ObjectRef dummycam;

  static void bind(vt::Bindings<introCam>& b) {
    b.method("cameraz", &introCam::cameraz)
        .method("camz", &introCam::camz)
        .field("cam2", &introCam::cam2)
        .field("cam", &introCam::cam)
        .field("dummycam", &introCam::dummycam);
  }
  void start() override { invoke("cameraz", kFirstShotSeconds); }
  void cameraz();
  void camz();
};
