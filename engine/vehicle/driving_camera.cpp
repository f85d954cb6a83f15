#include "engine/vehicle/driving_camera.h"

#include <cmath>

#include "engine/scene/engine.h"
#include "engine/vehicle/vehicle_controller.h"

namespace vt {

namespace {

float headingOf(Quat q) {
  Vec3 f = q.forward();
  return std::atan2(f.x, f.z) * kRadToDeg;
}

float shortestDelta(float from, float to) {
  float d = std::fmod(to - from + 540.0f, 360.0f);
  if (d < 0) d += 360.0f;
  return d - 180.0f;
}

}  // namespace

SceneObject* DrivingCamera::target() const {
  if (targetId) return engine().objectById(targetId);
  VehicleController* v = VehicleController::current(engine());
  return v ? &v->gameObject() : nullptr;
}

void DrivingCamera::snap() {
  placed_ = false;
  follow(0);
}

void DrivingCamera::follow(float dt) {
  SceneObject* car = target();
  if (!car) return;
  const Quat carRot = car->transform().rotation();
  const Vec3 carPos = car->transform().position();
  auto* controller = car->getComponent<VehicleController>();
  const bool reversing = controller && controller->speed() < reverseBelowKmh;
  const bool jumping = jumpFlag && jumpFlag();
  wantedTurn_ = reversing ? 180.0f : (jumping ? -120.0f : 0.0f);
  if (jumping) engine().time().setTimeScale(jumpTimeScale);

  // The wanted rotation is the car's, turned about its own up axis; the camera orbits at that
  // heading but stays level, so a car rolling on a ramp does not roll the picture.
  const float wantedYaw = headingOf(carRot * Quat::angleAxis(wantedTurn_, Vec3::up()));
  // Exponential smoothing, so the follow is the same at any frame rate.
  const float moveBlend = placed_ ? 1.0f - std::exp(-positionDamping * dt) : 1.0f;
  const float turnBlend = placed_ ? 1.0f - std::exp(-rotationDamping * dt) : 1.0f;
  yawDegrees_ += shortestDelta(yawDegrees_, wantedYaw) * turnBlend;
  const Quat orbit = Quat::angleAxis(yawDegrees_, Vec3::up());
  const Vec3 wantedPos = carPos + orbit * Vec3{0, height, -distance};
  Transform& t = gameObject().transform();
  const Vec3 pos = lerp(t.position(), wantedPos, moveBlend);
  t.setPosition(pos);
  t.lookAt(carPos + Vec3{0, lookHeight, 0});
  placed_ = true;
}

void DrivingCamera::lateUpdate() {
  // Real time, so the camera stays smooth in slow motion.
  follow(static_cast<float>(engine().time().unscaledDeltaTime()));
}

}  // namespace vt
