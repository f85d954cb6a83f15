#pragma once
// Where a point falls in the picture of the camera that draws (the live camera of highest
// depth), found headless by projecting it as the renderer does.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/engine.h"
#include "engine/core/screen_overlay.h"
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

// Where a box of `size` on `object` (centred `lift` above its origin) falls on a `width` x
// `height` window through the drawing camera, in window pixels with y down; false when any
// corner is behind the camera.
inline bool screenBoxOf(vt::Engine& e, const vt::SceneObject& object, vt::Vec3 size, float lift, float width,
                        float height, vt::ScreenRect& out) {
  const vt::Camera* cam = vt::activeCamera(e);
  if (!cam) return false;
  const vt::Transform& t = cam->gameObject().transform();
  const float halfHeight = std::tan(cam->fieldOfView * 0.5f * vt::kDegToRad);
  const float halfWidth = halfHeight * width / height;
  out = {1e9f, 1e9f, -1e9f, -1e9f};
  for (int corner = 0; corner < 8; ++corner) {
    const vt::Vec3 local{(corner & 1 ? 0.5f : -0.5f) * size.x, (corner & 2 ? 0.5f : -0.5f) * size.y + lift,
                         (corner & 4 ? 0.5f : -0.5f) * size.z};
    const vt::Vec3 world = object.transform().position() + object.transform().rotation() * local;
    const vt::Vec3 v = t.rotation().inverse() * (world - t.position());
    if (v.z <= cam->nearPlane) return false;
    const float x = (1 + v.x / (v.z * halfWidth)) * 0.5f * width, y = (1 - v.y / (v.z * halfHeight)) * 0.5f * height;
    out = {std::min(out.x0, x), std::min(out.y0, y), std::max(out.x1, x), std::max(out.y1, y)};
  }
  return true;
}

}  // namespace level_test
