#pragma once
// A flat sprite drawn on a scene object while the behaviour is enabled (the shield of a save
// point). The level switches drawing off and on without touching the object's activity, so its
// trigger keeps working. Meshes use the UI module's MeshRenderer in the same way.
#include <string>

#include "engine/scene/behaviour.h"
#include "engine/ui/widgets.h"

namespace game {

class SpriteDrawing : public vt::Behaviour {
  VT_BEHAVIOUR(SpriteDrawing)

 public:
  std::string sprite;
  vt::Color color{};
};

}  // namespace game
