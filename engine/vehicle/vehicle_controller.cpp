/*
 * Keeps the driver-side state of a car (engine switch, command, autopilot) and hands it to a
 * VehicleDynamics that exists only while the car is attached to a physics world. Setters store
 * their value first and forward it if the dynamics exist; attachToWorld replays the stored values
 * into new dynamics. Commands are refreshed per frame, while the dynamics run as a Bullet action
 * on the physics ticks.
 */
#include "engine/vehicle/vehicle_controller.h"

#include <btBulletDynamicsCommon.h>

#include "engine/scene/engine.h"
#include "engine/physics/components.h"
#include "engine/physics/physics_world.h"
#include "engine/vehicle/player_controls.h"
#include "engine/vehicle/vehicle_dynamics.h"

namespace vt {

VehicleController::VehicleController() = default;

VehicleController::~VehicleController() = default;

// An id of 0 means no current car. The id is looked up on each call, so no pointer to a car is
// held between calls.
VehicleController* VehicleController::current(Engine& engine) {
  const Current* c = engine.service<Current>();
  if (!c || c->id == 0) return nullptr;
  Behaviour* b = engine.behaviourById(c->id);
  auto* v = b ? componentAs<VehicleController>(*b) : nullptr;
  return v && v->isActiveAndEnabled() ? v : nullptr;
}

void VehicleController::startEngine() {
  engineOn_ = true;
  if (dynamics_) dynamics_->setEngineRunning(true);
}

void VehicleController::stopEngine() {
  engineOn_ = false;
  if (dynamics_) dynamics_->setEngineRunning(false);
}

bool VehicleController::engineRunning() const { return engineOn_; }

float VehicleController::speed() const {
  if (dynamics_) return dynamics_->speedKmh();
  return 0;
}

void VehicleController::setSpeed(float s) {
  if (dynamics_) {
    // Called before the speed is set, its result unused: setSpeedKmh finds the body through
    // findBulletBody and leaves the velocity alone if there is none.
    if (PhysicsWorld* w = PhysicsWorld::of(engine())) w->bulletBody(gameObject());
    dynamics_->setSpeedKmh(s);
  }
  if (s == 0) autopilot_.restart();
}

RigidBody* VehicleController::rigidBody() const { return gameObject().getComponent<RigidBody>(); }

void VehicleController::setCommand(DriveCommand c) {
  command_ = c;
  if (dynamics_) dynamics_->setCommand(c);
}

void VehicleController::setAutopilot(bool on) {
  autopilotOn_ = on;
  if (on) autopilot_.restart();
  if (!dynamics_) return;
  if (on) {
    // The lambda captures this, which is sound because the dynamics holding it are owned by this
    // controller. While it is set, pickCommand ignores the stored command.
    dynamics_->setCommandSource([this](const CarState& s) { return autopilot_.command(s, model.topSpeed); });
  } else {
    // Without a source, pickCommand falls back to the command last passed to setCommand.
    dynamics_->setCommandSource(nullptr);
  }
}

int VehicleController::wheelsOnGround() const { return dynamics_ ? dynamics_->wheelsOnGround() : 0; }

bool VehicleController::wheelPose(int wheel, Vec3& position, Quat& rotation) const {
  return dynamics_ && dynamics_->wheelPose(wheel, position, rotation);
}

void VehicleController::awake() {
  SceneObject& o = gameObject();
  const CarGeometry g = CarGeometry::of(model);
  if (!o.getComponent<BoxCollider>()) {
    auto& box = o.addComponent<BoxCollider>();
    box.size = g.chassisSize;
    box.center = g.chassisCenter;
  }
  RigidBody* rb = o.getComponent<RigidBody>();
  if (!rb) rb = &o.addComponent<RigidBody>();
  // These values are written even to a body the scene supplied, whereas an existing box collider
  // keeps its size and centre.
  rb->mass = model.mass;
  rb->friction = 0.4f;  // the body only scrapes; the wheels hold the road
  rb->angularDamping = 0.2f;
  rb->continuousCollision = true;
  rb->detectsTriggers = true;
}

void VehicleController::applyModel() {
  SceneObject& o = gameObject();
  const CarGeometry g = CarGeometry::of(model);
  if (auto* box = o.getComponent<BoxCollider>()) {
    box->size = g.chassisSize;
    box->center = g.chassisCenter;
  }
  if (RigidBody* rb = rigidBody()) rb->mass = model.mass;
  if (PhysicsWorld* w = PhysicsWorld::of(engine())) w->refresh(o);
  // Wheel positions, radius and suspension tuning are fixed when the dynamics attach to the body,
  // so a changed model needs new dynamics. Engine state and command survive in this class; an
  // engaged autopilot restarts.
  if (dynamics_) {
    detachFromWorld();
    attachToWorld();
  }
}

void VehicleController::attachToWorld() {
  PhysicsWorld* w = PhysicsWorld::of(engine());
  // Without a world dynamics_ stays null: setters only store, speed() gives 0 and wheelPose false.
  if (!w) return;
  dynamics_ = std::make_unique<VehicleDynamics>(*w, gameObject().id(), model);
  dynamics_->setEngineRunning(engineOn_);
  dynamics_->setCommand(command_);
  w->bullet().addAction(dynamics_.get());
  world_ = w;
  // Installs the command source on the new dynamics, which start without the one set on their
  // predecessor.
  setAutopilot(autopilotOn_);
}

void VehicleController::detachFromWorld() {
  // Only the world the action was added to can take it out; if that world is gone, so is it.
  if (dynamics_ && world_ && PhysicsWorld::of(engine()) == world_) world_->bullet().removeAction(dynamics_.get());
  // Must follow removeAction, since the world holds only a raw pointer to the action.
  dynamics_.reset();
  world_ = nullptr;
}

void VehicleController::onEnable() {
  engine().ownedService<Current>().id = id();
  attachToWorld();
}

void VehicleController::onDisable() {
  detachFromWorld();
  // Clears the entry only if it is still this car's: when car B was enabled after car A, disabling
  // A leaves B current.
  if (Current* c = engine().service<Current>(); c && c->id == id()) c->id = 0;
}

// Physics ticks between two frames reuse the command stored here. While player controls are read,
// a command set from elsewhere lasts only until the next update.
void VehicleController::update() {
  // Under the autopilot its own commands drive (setAutopilot); the player's are not read.
  if (usePlayerControls && !autopilotOn_)
    setCommand(controls_.read(engine(), speed(), static_cast<float>(engine().time().deltaTime())));
}

}  // namespace vt
