#pragma once
// What a scene object looks like, for the renderer: a box mesh or a flat sprite, drawn while the
// behaviour is enabled. The level switches drawing off and on (broken glass, a passed shield)
// without touching the object's activity, so its trigger and children keep working. The sky of a
// level is the Sky behaviour on the scene's environment object.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace game {

struct Rgb {
  float r = 1, g = 1, b = 1;
};

class MeshDrawing : public vt::Behaviour {
  VT_BEHAVIOUR(MeshDrawing)

 public:
  std::string mesh = "box";
  vt::Vec3 size = vt::Vec3::one();  // of the box, before the object's scale
  Rgb color{};
};

class SpriteDrawing : public vt::Behaviour {
  VT_BEHAVIOUR(SpriteDrawing)

 public:
  std::string sprite;
  Rgb color{};
};

// The scene's sky material and ambient light.
class Sky : public vt::Behaviour {
  VT_BEHAVIOUR(Sky)

 public:
  std::string material;
  float ambientIntensity = 1.0f;
};

}  // namespace game
