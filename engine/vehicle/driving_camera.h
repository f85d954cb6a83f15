#pragma once
// The driving camera: a third-person chase camera on the camera's object that follows the
// active car (or `targetId`) from behind and above, smoothly. While the game's jump flag is set
// it swings round to watch the car from the side, -120 degrees about the car's up axis when
// driving forward (180, as always, while reversing), and slows the game to `jumpTimeScale`.
// The engine knows nothing of the game: the game sets `jumpFlag` to read its own flag.
#include <cstdint>
#include <functional>

#include "engine/scene/behaviour.h"
#include "engine/core/math.h"

namespace vt {

class DrivingCamera : public Behaviour {
  VT_BEHAVIOUR(DrivingCamera)

 public:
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

  // The turn about the car's up axis the camera wants now, in degrees: 0, -120 or 180.
  float wantedTurnDegrees() const { return wantedTurn_; }
  // Puts the camera at its wanted place at once, as after a reset or a scene start.
  void snap();

  void lateUpdate() override;

 private:
  SceneObject* target() const;
  void follow(float dt);

  float wantedTurn_ = 0;
  float yawDegrees_ = 0;  // the camera's current orbit heading
  bool placed_ = false;
};

}  // namespace vt
