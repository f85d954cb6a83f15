#pragma once
// Turns an object's collider components into a Bullet body: one shape, or a compound when there
// are several colliders or an offset one. Trigger colliders are not part of the body; they become
// trigger volumes.
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/trigger_volumes.h"

namespace vt {

class SceneObject;
class RigidBody;
class Log;

// Everything Bullet needs for one object, owned together so it is freed together. Bullet's mesh
// shapes point into the vertex arrays, so those live here too.
struct BuiltBody {
  std::vector<std::unique_ptr<btCollisionShape>> shapes;  // children first, the root shape last
  std::vector<std::unique_ptr<btTriangleIndexVertexArray>> meshArrays;
  std::vector<std::vector<btVector3>> meshVertices;
  std::vector<std::vector<int>> meshIndices;
  std::unique_ptr<btRigidBody> body;
  // Built from camera blockers alone: a static body only the camera's casts see.
  bool cameraOnly = false;

  // The probe box of a body that detects triggers, in the body's local space.
  Vec3 probeCenter{};
  Vec3 probeHalf{};
};

// Builds the body of `object` from its enabled components; `body` stays null when the object has
// no solid collider. `rigidBody` is the object's enabled RigidBody or null (a static body).
BuiltBody buildBody(SceneObject& object, RigidBody* rigidBody, Log& log);

// The object's enabled trigger colliders as volumes (placed, with empty inside lists).
std::vector<TriggerVolume> buildTriggerVolumes(SceneObject& object);

}  // namespace vt
