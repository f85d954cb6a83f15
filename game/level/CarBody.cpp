/*
 * Moves, stops and restarts the player car through whichever of its parts exist: vehicle
 * controller, rigid body or bare transform. stopDead, place and carryOver share one halt step, and
 * the last two then snap the chase camera. The rest are single switches on the engine, the camera
 * or the physics world, and they do nothing when their target is absent.
 */
#include "game/level/CarBody.h"

#include "engine/scene/engine.h"
#include "engine/vehicle/driving_camera.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/physics/components.h"
#include "engine/physics/physics_world.h"
#include "game/content/track/TrackTags.h"

namespace game::carbody {

namespace {

vt::VehicleController* controllerOf(vt::SceneObject& car) {
  return car.getComponent<vt::VehicleController>();
}

// The controller's own body comes first; a body directly on the car is the fallback, and null
// means the car has neither.
vt::RigidBody* bodyOf(vt::SceneObject& car) {
  if (vt::VehicleController* vc = controllerOf(car))
    if (vt::RigidBody* rb = vc->rigidBody()) return rb;
  return car.getComponent<vt::RigidBody>();
}

}  // namespace

bool hasController(vt::SceneObject& car) { return controllerOf(car) != nullptr; }

// The body's stop sequence with the vehicle's speed set to 0; a car without a body is only moved.
static void halt(vt::SceneObject& car, const vt::Vec3* position, const vt::Quat* rotation) {
  if (vt::VehicleController* vc = controllerOf(car)) vc->setSpeed(0);
  // Position and rotation come as a pair, both set or both null, so testing position alone covers
  // the rotation too.
  if (vt::RigidBody* rb = bodyOf(car)) rb->stopDead(position, rotation);
  else if (position) car.transform().setPositionAndRotation(*position, *rotation);
}

void stopDead(vt::SceneObject& car) { halt(car, nullptr, nullptr); }

void place(vt::SceneObject& car, vt::Vec3 position, vt::Quat rotation) {
  halt(car, &position, &rotation);
  snapChaseCamera(car.engine());
}

void carryOver(vt::SceneObject& car, vt::Vec3 position, vt::Quat rotation) {
  vt::RigidBody* rb = bodyOf(car);
  // The speed has to be read before halt, which clears it. A car doing 30 in any direction,
  // sliding or falling included, leaves with 30 along the new forward axis; without a body it is
  // only moved.
  const float speed = rb ? rb->velocity().length() : 0;
  halt(car, &position, &rotation);
  if (rb) rb->setVelocity(rotation.forward() * speed);
  snapChaseCamera(car.engine());
}

void snapChaseCamera(vt::Engine& engine) {
  // A car put back in the middle of a fixed-camera jump never reaches that jump's exit: its
  // camera goes off here, or it would go on watching the empty jump.
  for (vt::SceneObject* holder : engine.findAllWithTag(game::tags::kJumpViewpoint))
    if (vt::SceneObject* fixed = holder->child(0)) fixed->setActive(false);
  if (auto* chase = engine.findObjectOfType<vt::DrivingCamera>()) chase->snap();
}

void glide(vt::SceneObject& car, vt::Vec3 position, vt::Quat rotation) {
  // Looks only at a body on the car itself, not the controller's, and leaves the controller's
  // speed alone. Called every frame of the finish glide, it clears the velocity each time so that
  // the pose set here alone decides the movement.
  if (vt::RigidBody* rb = car.getComponent<vt::RigidBody>()) {
    rb->setPose(position, rotation);
    rb->setVelocity({});
    return;
  }
  car.transform().setPositionAndRotation(position, rotation);
}

void zeroVelocity(vt::SceneObject& car) {
  if (vt::RigidBody* rb = car.getComponent<vt::RigidBody>()) rb->setVelocity({});
}

void stopActiveEngine(vt::Engine& engine) {
  if (vt::VehicleController* vc = vt::VehicleController::current(engine)) vc->stopEngine();
}

void startEngine(vt::SceneObject& car) {
  if (vt::VehicleController* vc = controllerOf(car)) vc->startEngine();
}

void releaseChaseCamera(vt::SceneObject& camera) {
  if (auto* chase = camera.getComponent<vt::DrivingCamera>()) chase->setEnabled(false);
}

void setPhysicsStepping(vt::Engine& engine, bool on) {
  if (vt::PhysicsWorld* w = vt::PhysicsWorld::of(engine)) w->setAutoSimulation(on);
}

bool physicsStepping(vt::Engine& engine) {
  // With no physics world the answer is true, the same as when nothing has been frozen.
  if (vt::PhysicsWorld* w = vt::PhysicsWorld::of(engine)) return w->autoSimulation();
  return true;
}

}  // namespace game::carbody
