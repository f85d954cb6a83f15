#pragma once
// CONTRACT (agreed between modules; the vehicle module implements it and may add to it).
// The car's vehicle controller on a Bullet raycast vehicle. The active car's controller is the
// shared current instance.
//
// The controller sits on the car's root object. When it wakes it gives the object a chassis box
// and a RigidBody sized from `model` (unless the scene gave them already), and marks the body as
// the one trigger volumes are tested against. Each frame it reads the player's controls; with
// the autopilot engaged the autopilot drives instead, asked every tick.
#include <memory>
#include <string>

#include "engine/scene/behaviour.h"
#include "engine/vehicle/autopilot.h"
#include "engine/vehicle/car_model.h"
#include "engine/vehicle/drive_command.h"
#include "engine/vehicle/player_controls.h"

namespace vt {

class RigidBody;
class PhysicsWorld;
class VehicleDynamics;

class VehicleController : public Behaviour {
  VT_BEHAVIOUR(VehicleController)

 public:
  VehicleController();
  ~VehicleController() override;

  // The active car's controller in this engine, or null: the one enabled last that is still on.
  static VehicleController* current(Engine& engine);

  void startEngine();
  void stopEngine();   // no drive force; the car rolls
  bool engineRunning() const;
  float speed() const;  // km/h, signed: negative while reversing
  void setSpeed(float s);
  RigidBody* rigidBody() const;

  // The car's data; set before the car is first activated, or call applyModel after a change.
  CarModel model;
  void applyModel();

  // Player controls are read every frame unless turned off; tests and tools then give the
  // command themselves.
  bool usePlayerControls = true;
  void setCommand(DriveCommand c);
  DriveCommand command() const { return command_; }

  Autopilot& autopilot() { return autopilot_; }
  void setAutopilot(bool on);
  bool autopilotEngaged() const { return autopilotOn_; }

  int wheelsOnGround() const;
  // World pose of wheel 0..3 (front left, front right, rear left, rear right), for drawing.
  bool wheelPose(int wheel, Vec3& position, Quat& rotation) const;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  void attachToWorld();
  void detachFromWorld();

  struct Current {
    uint64_t id = 0;  // the behaviour id, so a destroyed car is simply no longer current
  };

  std::unique_ptr<VehicleDynamics> dynamics_;
  PhysicsWorld* world_ = nullptr;  // the world the dynamics were added to
  Autopilot autopilot_;
  DriveCommand command_;
  PlayerControls controls_;
  bool engineOn_ = true;
  bool autopilotOn_ = false;
};

}  // namespace vt
