#pragma once
// Where a point falls in the picture of the camera that draws (the live camera of highest
// depth), found headless by projecting it as the renderer does.
#include <cmath>
#include <string>

#include "engine/scene/engine.h"
#include "engine/visuals/scene_visuals.h"

namespace level_test {

struct Seen {
  bool inside = false;  // within the picture, in front of the camera
  float distance = 0;   // from the camera, metres
  std::string camera;   // the drawing camera's object
};

inline Seen seenByDrawingCamera(vt::Engine& e, vt::Vec3 point, float aspect = 16.0f / 9.0f) {
  Seen s;
  const vt::Camera* cam = vt::activeCamera(e);
  if (!cam) return s;
  const vt::Transform& t = cam->gameObject().transform();
  const vt::Vec3 local = t.rotation().inverse() * (point - t.position());
  const float halfHeight = std::tan(cam->fieldOfView * 0.5f * vt::kDegToRad);
  s.camera = cam->gameObject().name();
  s.distance = vt::distance(point, t.position());
  s.inside = local.z > cam->nearPlane && std::abs(local.y) <= local.z * halfHeight &&
             std::abs(local.x) <= local.z * halfHeight * aspect;
  return s;
}

}  // namespace level_test
