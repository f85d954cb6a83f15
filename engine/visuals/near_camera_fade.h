#pragma once
// Fades a thing out as the camera comes close to it. A see-through ghost car that the camera
// drives into would fill the whole picture with a pale wash, and a pickup that the bumper camera
// meets at its own height would fill it for a frame before it is collected. Each mesh that points
// at a fade (MeshRenderer::nearFade) is drawn with its alpha times alphaFrom(the camera's place):
// whole from `clearFrom` metres and farther, gone at `goneAt` and nearer, smoothly between,
// measured from the camera to the nearest point of the fade's box. One fade serves every mesh of
// a thing, so its parts fade together.
#include "engine/core/math.h"
#include "engine/scene/behaviour.h"

namespace vt {

class NearCameraFade : public Behaviour {
  VT_BEHAVIOUR(NearCameraFade)
 public:
  Vec3 centre{};                  // the box, in the object's own space
  Vec3 halfSize{0.5f, 0.5f, 0.5f};
  float clearFrom = 3;            // metres
  float goneAt = 1;

  // Metres from `eye` to the nearest point of the box (0 inside it).
  float distanceFrom(Vec3 eye) const;
  float alphaFrom(Vec3 eye) const;

  // Puts a fade of this box on `root` and points every mesh under it (itself included) at it.
  static NearCameraFade& attach(SceneObject& root, Vec3 centre, Vec3 halfSize, float clearFrom, float goneAt);
};

}  // namespace vt
