#include "game/level/CarBody.h"

#include "engine/core/engine.h"
#include "engine/vehicle/driving_camera.h"
#include "engine/vehicle/vehicle_controller.h"
#if VT_HAS_PHYSICS
#include "engine/physics/components.h"
#include "engine/physics/physics_world.h"
#endif

namespace game::carbody {

namespace {

vt::VehicleController* controllerOf(vt::SceneObject& car) {
  return car.getComponent<vt::VehicleController>();
}

#if VT_HAS_PHYSICS && VT_HAS_VEHICLE
vt::RigidBody* bodyOf(vt::SceneObject& car) {
  if (vt::VehicleController* vc = controllerOf(car))
    if (vt::RigidBody* rb = vc->rigidBody()) return rb;
  return car.getComponent<vt::RigidBody>();
}
#endif

}  // namespace

bool hasController(vt::SceneObject& car) { return controllerOf(car) != nullptr; }

void stopDead(vt::SceneObject& car) {
#if VT_HAS_PHYSICS && VT_HAS_VEHICLE
  vt::RigidBody* rb = bodyOf(car);
  if (rb) {
    rb->setKinematic(true);
    rb->setVelocity({});
    rb->setAngularVelocity({});
  }
  if (vt::VehicleController* vc = controllerOf(car)) vc->setSpeed(0);
  if (rb) rb->setKinematic(false);
#else
  (void)car;
#endif
}

void place(vt::SceneObject& car, vt::Vec3 position, vt::Quat rotation) {
#if VT_HAS_PHYSICS && VT_HAS_VEHICLE
  vt::RigidBody* rb = bodyOf(car);
  if (rb) {
    rb->setKinematic(true);
    rb->setVelocity({});
    rb->setAngularVelocity({});
  }
  if (vt::VehicleController* vc = controllerOf(car)) vc->setSpeed(0);
  if (rb) {
    rb->setPose(position, rotation);
    rb->setKinematic(false);
    return;
  }
#endif
  car.transform().setPositionAndRotation(position, rotation);
}

void glide(vt::SceneObject& car, vt::Vec3 position, vt::Quat rotation) {
#if VT_HAS_PHYSICS
  if (vt::RigidBody* rb = car.getComponent<vt::RigidBody>()) {
    rb->setPose(position, rotation);
    rb->setVelocity({});
    return;
  }
#endif
  car.transform().setPositionAndRotation(position, rotation);
}

void zeroVelocity(vt::SceneObject& car) {
#if VT_HAS_PHYSICS
  if (vt::RigidBody* rb = car.getComponent<vt::RigidBody>()) rb->setVelocity({});
#else
  (void)car;
#endif
}

void stopActiveEngine() {
#if VT_HAS_VEHICLE
  if (vt::VehicleController* vc = vt::VehicleController::current()) vc->stopEngine();
#endif
}

void startEngine(vt::SceneObject& car) {
#if VT_HAS_VEHICLE
  if (vt::VehicleController* vc = controllerOf(car)) vc->startEngine();
#else
  (void)car;
#endif
}

void releaseChaseCamera(vt::SceneObject& camera) {
#if VT_HAS_VEHICLE
  if (auto* chase = camera.getComponent<vt::DrivingCamera>()) chase->setEnabled(false);
#else
  (void)camera;
#endif
}

void setPhysicsStepping(vt::Engine& engine, bool on) {
#if VT_HAS_PHYSICS
  if (vt::PhysicsWorld* w = vt::PhysicsWorld::of(engine)) w->setAutoSimulation(on);
#else
  (void)engine;
  (void)on;
#endif
}

bool physicsStepping(vt::Engine& engine) {
#if VT_HAS_PHYSICS
  if (vt::PhysicsWorld* w = vt::PhysicsWorld::of(engine)) return w->autoSimulation();
#else
  (void)engine;
#endif
  return true;
}

}  // namespace game::carbody
