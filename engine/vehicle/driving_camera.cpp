#include "engine/vehicle/driving_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/engine.h"
#include "engine/physics/components.h"
#include "engine/physics/physics_world.h"
#include "engine/visuals/scene_visuals.h"
#include "engine/vehicle/vehicle_controller.h"

namespace vt {

namespace {

// The widest and the narrowest window the game is played in (a long phone, an old 4:3 screen).
constexpr float kWidestAspect = 2.4f;
constexpr float kNarrowestAspect = 4.0f / 3.0f;
// The jump's side view keeps this much road beyond either end of its span in the picture, and
// stands this high for every metre it stands out, looking down on the gap.
constexpr float kSpanMargin = 4.0f;
constexpr float kSideHeightPerMetre = 0.3f;
constexpr float kMaxSideDistance = 40.0f;
// The field of view opens from this speed on, and follows the speed this quickly.
constexpr float kSpeedFovFromKmh = 30.0f;
constexpr float kFovFollowPerSecond = 3.0f;
// A landing shakes the picture after at least this long in the air; a fall this fast shakes it
// fully, and the shake dies away within kShakeSeconds.
constexpr float kAirborneBeforeShake = 0.25f;
constexpr float kHardLandingFall = 9.0f;
constexpr float kShakeSeconds = 0.45f;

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

Camera* DrivingCamera::camera() const { return gameObject().getComponent<Camera>(); }

float DrivingCamera::clearance() const {
  const Camera* c = camera();
  const float nearPlane = c ? c->nearPlane : 0.3f;
  const float fov = fov_ > 0 ? fov_ : (c ? c->fieldOfView : 60.0f);
  const float t = std::tan(fov * 0.5f * kDegToRad);
  return nearPlane * std::sqrt(1 + t * t * (1 + kWidestAspect * kWidestAspect)) * 1.05f;
}

void DrivingCamera::snap() {
  placed_ = false;
  shake_ = 0;
  follow(0);
}

Vec3 DrivingCamera::clearOfScenery(SceneObject& car, Vec3 pivot, Vec3 at, bool farOut) const {
  // The sweep keeps scenery out of the picture; when nobody sees the picture it is left out
  // (nothing the game decides depends on where the camera stands).
  PhysicsWorld* world = avoidsScenery && pictureSeen(engine()) ? PhysicsWorld::of(engine()) : nullptr;
  if (!world) return at;
  const float along = world->sweepSphere(pivot, at, clearance(), car.id());
  if (along >= 1.0f) return at;
  // Far out in a jump's side view, a flag or a post between the car and the camera only passes
  // through the picture; coming in to the car for it cut the shot in two for a few frames, the
  // car's tail filling the screen. There the camera keeps its place unless it would stand in
  // something.
  if (farOut && !world->sphereTouches(at, clearance(), car.id())) return at;
  return lerp(pivot, at, along);
}

void DrivingCamera::updateFieldOfView(float speedKmh, float topSpeedKmh, float dt) {
  Camera* c = camera();
  if (!c) return;
  if (restFov_ <= 0) restFov_ = c->fieldOfView;
  const float rest = fieldOfView > 0 ? fieldOfView : restFov_;
  const float range = std::max(topSpeedKmh - kSpeedFovFromKmh, 1.0f);
  const float fast = std::clamp((std::abs(speedKmh) - kSpeedFovFromKmh) / range, 0.0f, 1.0f);
  const float wanted = rest + speedFieldOfView * fast;
  const float blend = placed_ ? 1.0f - std::exp(-kFovFollowPerSecond * dt) : 1.0f;
  fov_ = fov_ > 0 ? fov_ + (wanted - fov_) * blend : wanted;
  c->fieldOfView = fov_;
}

void DrivingCamera::updateShake(SceneObject& car, float dt) {
  auto* controller = car.getComponent<VehicleController>();
  if (!controller) return;
  const float gameDt = static_cast<float>(engine().time().deltaTime());
  if (controller->wheelsOnGround() == 0) {
    airborne_ += gameDt;
    if (RigidBody* body = car.getComponent<RigidBody>()) fallSpeed_ = std::max(fallSpeed_, -body->velocity().y);
  } else {
    if (airborne_ >= kAirborneBeforeShake && landingShake > 0)
      shake_ = std::clamp(fallSpeed_ / kHardLandingFall, 0.25f, 1.0f);
    airborne_ = fallSpeed_ = 0;
  }
  if (shake_ <= 0) return;
  shakeClock_ += dt;
  // Two sines of unrelated rates give a jolt that does not read as a wobble.
  const float strength = landingShake * shake_;
  const Vec3 jolt{std::sin(shakeClock_ * 71.0f) * strength, std::sin(shakeClock_ * 53.0f + 1.3f) * strength * 0.6f, 0};
  Transform& t = gameObject().transform();
  t.setRotation(t.rotation() * Quat::fromEuler(jolt));
  shake_ = std::max(0.0f, shake_ - dt / kShakeSeconds);
}

void DrivingCamera::bumper(SceneObject& car) {
  auto* controller = car.getComponent<VehicleController>();
  const Vec3 size = controller ? controller->model.size : Vec3{1.8f, 1.3f, 4.2f};
  const Quat carRot = car.transform().rotation();
  // Just ahead of the front bumper at bonnet height: the car's own body stays out of the picture.
  const Vec3 at = car.transform().position() + carRot * Vec3{0, size.y * 0.45f, size.z * 0.5f + 0.15f};
  Transform& t = gameObject().transform();
  t.setPosition(at);
  t.lookAt(at + carRot.forward() * 10.0f);
}

void DrivingCamera::follow(float dt) {
  SceneObject* car = target();
  if (!car) return;
  const Quat carRot = car->transform().rotation();
  const Vec3 carPos = car->transform().position();
  auto* controller = car->getComponent<VehicleController>();
  const float speed = controller ? controller->speed() : 0.0f;
  const bool reversing = speed < reverseBelowKmh;
  const bool jumping = jumpFlag && jumpFlag();
  wantedTurn_ = reversing ? 180.0f : (jumping ? -120.0f : 0.0f);
  if (jumping) engine().time().setTimeScale(jumpTimeScale);
  updateFieldOfView(speed, controller ? controller->model.topSpeed : 140.0f, dt);

  // The wanted rotation is the car's, turned about its own up axis; the camera orbits at that
  // heading but stays level, so a car rolling on a ramp does not roll the picture.
  const float wantedYaw = headingOf(carRot * Quat::angleAxis(wantedTurn_, Vec3::up()));
  // Exponential smoothing, so the follow is the same at any frame rate.
  const float moveBlend = placed_ ? 1.0f - std::exp(-positionDamping * dt) : 1.0f;
  const float turnBlend = placed_ ? 1.0f - std::exp(-rotationDamping * dt) : 1.0f;
  yawDegrees_ += shortestDelta(yawDegrees_, wantedYaw) * turnBlend;
  if (view == View::Bumper && !jumping) {
    bumper(*car);
    lookOffset_ = {};
    placed_ = true;
    updateShake(*car, dt);
    return;
  }

  const Vec3 pivot = carPos + Vec3{0, lookHeight, 0};
  const Quat orbit = Quat::angleAxis(yawDegrees_, Vec3::up());
  float out = distance, up = height;
  Vec3 wantedLook = pivot;
  Span span;
  const bool framingSpan = jumping && !reversing && jumpSpan && jumpSpan(span);
  if (framingSpan) {
    // The side view frames the whole jump: it looks at the middle of the span, from far enough
    // out that the span and some road either side fit the narrowest picture. The span seen at
    // the orbit's angle is shortened by the sine and its near end comes closer by the cosine.
    const Vec3 along = span.to - span.from;
    const float half = along.length() * 0.5f + kSpanMargin;
    const Vec3 facing = orbit.forward();
    const Vec3 dir = along.lengthSquared() > 1e-6f ? along.normalized() : facing;
    const float cosine = std::abs(dot(dir, facing));
    const float sine = std::sqrt(std::max(0.0f, 1 - cosine * cosine));
    const float tanHalfWidth = std::tan(std::max(fov_, 20.0f) * 0.5f * kDegToRad) * kNarrowestAspect;
    out = std::clamp(half * (sine / tanHalfWidth + cosine), distance, kMaxSideDistance);
    up = std::max(height, out * kSideHeightPerMetre);
    wantedLook = (span.from + span.to) * 0.5f + Vec3{0, lookHeight, 0};
  }
  lookOffset_ = lerp(lookOffset_, wantedLook - pivot, moveBlend);
  const Vec3 look = pivot + lookOffset_;
  const Vec3 wantedPos = look + orbit * Vec3{0, up, -out};
  Transform& t = gameObject().transform();
  const Vec3 pos = clearOfScenery(*car, pivot, lerp(t.position(), wantedPos, moveBlend), framingSpan);
  t.setPosition(pos);
  t.lookAt(look);
  placed_ = true;
  updateShake(*car, dt);
}

void DrivingCamera::lateUpdate() {
  // Real time, so the camera stays smooth in slow motion.
  follow(static_cast<float>(engine().time().unscaledDeltaTime()));
}

}  // namespace vt
