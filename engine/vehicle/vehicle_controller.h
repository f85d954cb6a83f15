#pragma once
// CONTRACT (agreed between modules; the vehicle module implements it and may add to it).
// The car's vehicle controller on a Bullet raycast vehicle. The active car's controller is the
// shared current instance.
#include <string>

#include "engine/core/behaviour.h"

namespace vt {

class RigidBody;

class VehicleController : public Behaviour {
  VT_BEHAVIOUR(VehicleController)

 public:
  static VehicleController* current();  // the active car's controller, or null

  void startEngine();
  void stopEngine();   // no drive force; the car rolls
  bool engineRunning() const;
  float speed() const;  // km/h, signed: negative while reversing
  void setSpeed(float s);
  RigidBody* rigidBody() const;
};

}  // namespace vt
