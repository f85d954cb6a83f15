#pragma once
// The driving camera: a third-person chase camera on the camera's object that follows the
// active car (or `targetId`) from behind and above, smoothly. While the game's jump flag is set
// it swings round to watch the car from the side, -120 degrees about the car's up axis when
// driving forward (180, as always, while reversing), and slows the game to `jumpTimeScale`.
// The engine knows nothing of the game: the game sets `jumpFlag` to read its own flag, and
// `jumpSpan` to say which stretch of road the side view should frame.
//
// It never looks through scenery: a sphere as wide as the picture's near corners is swept from
// the car to the camera each frame, and the camera comes in to where it stops (while anyone
// looks at the picture: see RenderSettings::seen). Besides the chase
// view it has a bumper view, a field of view that opens with speed and a short shake when the
// car lands; the jump's side view wins over the bumper view, as the jump wants to be seen.
#include <cstdint>
#include <functional>

#include "engine/scene/behaviour.h"
#include "engine/core/math.h"

namespace vt {

class Camera;

class DrivingCamera : public Behaviour {
  VT_BEHAVIOUR(DrivingCamera)

 public:
  enum class View { Chase, Bumper };

  static void bind(Bindings<DrivingCamera>& b) {
    b.field("distance", &DrivingCamera::distance)
        .field("height", &DrivingCamera::height)
        .field("lookHeight", &DrivingCamera::lookHeight)
        .field("positionDamping", &DrivingCamera::positionDamping)
        .field("rotationDamping", &DrivingCamera::rotationDamping)
        .field("jumpTimeScale", &DrivingCamera::jumpTimeScale)
        .field("reverseBelowKmh", &DrivingCamera::reverseBelowKmh);
  }
  uint64_t targetId = 0;  // 0: follow the active car
  float distance = 6.5f;
  float height = 2.4f;
  float lookHeight = 1.0f;
  float positionDamping = 8.0f;  // per second; higher follows tighter
  float rotationDamping = 4.0f;
  float jumpTimeScale = 0.4f;
  float reverseBelowKmh = -2.0f;  // the camera looks forward from the front while reversing
  std::function<bool()> jumpFlag;

  // The stretch of road a jump's side view frames, from the take-off to past the landing; when
  // the game gives none, the side view keeps its usual distance.
  struct Span {
    Vec3 from, to;
  };
  std::function<bool(Span&)> jumpSpan;

  View view = View::Chase;
  // The field of view at rest, in degrees; 0 keeps the camera component's own.
  float fieldOfView = 0;
  // Degrees the field of view opens by at the car's top speed; 0 keeps it steady.
  float speedFieldOfView = 0;
  // How hard a landing shakes the picture, in degrees of a hard one; 0: never.
  float landingShake = 0;
  // Keep the camera out of colliders (off only for tests that look at the follow alone).
  bool avoidsScenery = true;

  // The turn about the car's up axis the camera wants now, in degrees: 0, -120 or 180.
  float wantedTurnDegrees() const { return wantedTurn_; }
  // The field of view this frame, speed included.
  float currentFieldOfView() const { return fov_; }
  // How far the sphere the camera keeps clear reaches (a little more than the near plane's
  // corners at the widest window).
  float clearance() const;
  // Puts the camera at its wanted place at once, as after a reset or a scene start.
  void snap();

  void lateUpdate() override;

 private:
  SceneObject* target() const;
  void follow(float dt);
  void bumper(SceneObject& car);
  // `farOut`: the jump's side view, which keeps its place past a thing between it and the car.
  Vec3 clearOfScenery(SceneObject& car, Vec3 pivot, Vec3 at, bool farOut) const;
  void updateFieldOfView(float speedKmh, float topSpeedKmh, float dt);
  void updateShake(SceneObject& car, float dt);
  Camera* camera() const;

  float wantedTurn_ = 0;
  float yawDegrees_ = 0;  // the camera's current orbit heading
  Vec3 lookOffset_{};     // from the car's pivot to where the camera looks, smoothed
  bool placed_ = false;
  float restFov_ = 0;  // the camera component's field of view when the camera first ran
  float fov_ = 0;
  // Landing shake: how long the car has been in the air, its fall speed, the shake left.
  float airborne_ = 0, fallSpeed_ = 0, shake_ = 0, shakeClock_ = 0;
};

}  // namespace vt
