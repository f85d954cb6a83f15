#pragma once
// The few things the level does to the player car's body and to the physics world, in one place:
// stopping the car dead, putting it on a respawn point, zeroing its velocity, stopping the
// engine, freezing the physics. They go through the vehicle controller and rigid body of the
// vehicle and physics modules. A build without those modules (the early headless builds) moves
// only the transform, and a car without a vehicle controller is left alone, as a reset must.
#include "engine/core/math.h"

namespace vt {
class Engine;
class SceneObject;
}  // namespace vt

namespace game::carbody {

// The car's vehicle controller exists (the reset acts only then).
bool hasController(vt::SceneObject& car);
// Kinematic, zero velocity, speed 0, released again: the car stops where it is.
void stopDead(vt::SceneObject& car);
// As stopDead, and moved to `position` with `rotation` while it is held; the chase camera is put
// behind it at once, so a reset or a revive never starts with a camera flight.
void place(vt::SceneObject& car, vt::Vec3 position, vt::Quat rotation);
// Moves the car to `position` and `rotation` with its speed kept, now along the new heading (a
// looping track carries the car from its end to its start); the camera follows at once.
void carryOver(vt::SceneObject& car, vt::Vec3 position, vt::Quat rotation);
// Moves the car without stopping it (the finish glide), then zeroes its velocity.
void glide(vt::SceneObject& car, vt::Vec3 position, vt::Quat rotation);
void zeroVelocity(vt::SceneObject& car);
// The active vehicle controller's engine.
void stopActiveEngine(vt::Engine& engine);
void startEngine(vt::SceneObject& car);
// The chase camera draws again, from its place behind the car, at once (a fixed jump camera that
// was on goes off).
void snapChaseCamera(vt::Engine& engine);
// Stops the chase camera on `camera` following the car (the finish takes the camera over).
void releaseChaseCamera(vt::SceneObject& camera);
// Automatic physics stepping on or off (off: every body stands still).
void setPhysicsStepping(vt::Engine& engine, bool on);
bool physicsStepping(vt::Engine& engine);

}  // namespace game::carbody
