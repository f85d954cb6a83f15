/*
 * Turns the eye's distance from a box that follows the object into an alpha. Both are worked out
 * from the current transform on each call, with nothing cached. Attaching reuses a fade already on
 * the root and refers the renderers found at that moment to it, so a mesh added later is not
 * covered by that call.
 */
#include "engine/visuals/near_camera_fade.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/visuals/scene_visuals.h"

namespace vt {

float NearCameraFade::distanceFrom(Vec3 eye) const {
  const Transform& t = gameObject().transform();
  const Vec3 scale = t.lossyScale();
  // The eye in the box's frame, in metres along its axes.
  const Vec3 local = t.rotation().inverse() * (eye - t.position());
  const Vec3 c{centre.x * scale.x, centre.y * scale.y, centre.z * scale.z};
  // A mirrored object has a negative scale, and a negative half size would add to the distance.
  const Vec3 h{std::abs(halfSize.x * scale.x), std::abs(halfSize.y * scale.y), std::abs(halfSize.z * scale.z)};
  const Vec3 d = local - c;
  const Vec3 outside{std::max(std::abs(d.x) - h.x, 0.0f), std::max(std::abs(d.y) - h.y, 0.0f), std::max(std::abs(d.z) - h.z, 0.0f)};
  return outside.length();
}

float NearCameraFade::alphaFrom(Vec3 eye) const {
  // Equal limits would divide by zero below, so the fade becomes a switch at goneAt.
  if (clearFrom <= goneAt) return distanceFrom(eye) > goneAt ? 1.0f : 0.0f;
  const float s = std::clamp((distanceFrom(eye) - goneAt) / (clearFrom - goneAt), 0.0f, 1.0f);
  // With goneAt 1 and clearFrom 3, a distance of 1.5 gives s = 0.25 and an alpha of about 0.16.
  return s * s * (3 - 2 * s);
}

NearCameraFade& NearCameraFade::attach(SceneObject& root, Vec3 centre, Vec3 halfSize, float clearFrom, float goneAt) {
  NearCameraFade* fade = root.getComponent<NearCameraFade>();
  if (!fade) fade = &root.addComponent<NearCameraFade>();
  fade->centre = centre;
  fade->halfSize = halfSize;
  fade->clearFrom = clearFrom;
  fade->goneAt = goneAt;
  auto point = [fade](SceneObject& o) {
    if (auto* mesh = o.getComponent<MeshRenderer>()) mesh->nearFade = fade;
  };
  root.forEachDescendant(point);
  return *fade;
}

}  // namespace vt
