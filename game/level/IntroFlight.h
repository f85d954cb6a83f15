#pragma once
// The moving part of the intro flight, beside `introCam` on the intro camera's object. For the
// first shot it circles slowly round the front of the car, so the picture is alive and the car in
// the middle of it while the countdown starts; once `introCam` has moved the camera to its second
// viewpoint it flies from there into the chase camera's place, so that the driving camera takes
// over without a cut. The timings are introCam's, in game time as its invocations are.
#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"

class IntroFlight : public vt::Behaviour {
  VT_BEHAVIOUR(IntroFlight)

 public:
  vt::ObjectRef cam2;   // introCam's second viewpoint, where the fly-in starts
  vt::ObjectRef chase;  // the driving camera, where it ends

  // The first shot: this far from the car and this high, sweeping from one bearing to the other
  // (degrees from straight ahead of the car, positive to its right).
  static constexpr float kOrbitRadius = 8.5f;
  static constexpr float kOrbitHeight = 2.2f;
  static constexpr float kOrbitFrom = 35.0f;
  static constexpr float kOrbitTo = -55.0f;
  // Where on the car the flight looks: the driving camera's own look height.
  static constexpr float kLookHeight = 1.0f;

  static void bind(vt::Bindings<IntroFlight>& b) {
    b.field("cam2", &IntroFlight::cam2).field("chase", &IntroFlight::chase);
  }
  void onEnable() override;
  void lateUpdate() override;

 private:
  void place();
  vt::SceneObject* playerCar();
  double flown_ = 0;  // game seconds since the flight began
  vt::ObjectRef car_;  // the car it last found, so a frame does not search the scene for it
};
