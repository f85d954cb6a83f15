#pragma once
// Turns a menu prop slowly, by -0.1 degrees a frame about its Y axis.
#include "engine/scene/scene_object.h"

class rotationMenu : public vt::Behaviour {
  VT_BEHAVIOUR(rotationMenu)

 public:
  void update() override { gameObject().transform().rotateLocal({0, -0.1f, 0}); }
};
