/*
 * Each frame aims at the current car, zooms by its distance, then drifts; without a car only the
 * drift runs.
 */
#include "game/level/LookAt.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/engine.h"
#include "engine/visuals/scene_visuals.h"
#include "game/level/Car_Manager.h"

void LookAt::update() {
  vt::Transform& t = gameObject().transform();
  if (Car_Manager* car = Car_Manager::instance) {
    const vt::Vec3 at = car->gameObject().transform().position();
    t.lookAt(at);
    zoom(vt::distance(t.position(), at));
  }
  vt::Vec3 from = t.position();
  float step = kDriftPerSecond * static_cast<float>(engine().time().deltaTime());
  t.setPosition(vt::moveTowards(from, from + vt::Vec3{0, 0, -1}, step));
}

void LookAt::zoom(float carDistance) {
  vt::Camera* camera = gameObject().getComponent<vt::Camera>();
  if (!camera || carDistance < 0.1f) return;
  // The first distance of at least 0.1 becomes the lasting reference for the zoom.
  if (firstDistance_ <= 0) {
    firstDistance_ = carDistance;
    firstTangent_ = std::tan(camera->fieldOfView * 0.5f * vt::kDegToRad);
  }
  // The car's size in the picture goes as 1 / (distance * tan(half the field of view)).
  const float tangent = firstTangent_ * std::min(1.0f, firstDistance_ / carDistance);
  // From 60 degrees at 10 metres, a car at 20 gives about 32 degrees; a nearer car never widens
  // the view past the starting angle.
  camera->fieldOfView = std::max(kNarrowestFieldOfView, 2 * std::atan(tangent) * vt::kRadToDeg);
}
