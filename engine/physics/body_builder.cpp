/*
 * Bakes an object's scale into its shapes and offsets, since the Bullet body made from them
 * carries only position and rotation. buildBody collects child shapes from the solid colliders,
 * falls back to camera blockers, picks the root shape and then fills in mass, material and probe
 * box. Bullet keeps raw pointers to what BuiltBody owns, so the result must outlive the body's
 * stay in a world. Triggers take a separate pass that leaves their sizes unscaled.
 */
#include "engine/physics/body_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/components.h"

namespace vt {

namespace {

struct ChildShape {
  btCollisionShape* shape;
  Vec3 offset;
};

// Absolute values keep a mirrored object from producing negative half extents or radii: scale (-2,
// 1, 1) counts as (2, 1, 1).
Vec3 absScaleOf(const SceneObject& o) {
  Vec3 s = o.transform().lossyScale();
  return {std::abs(s.x), std::abs(s.y), std::abs(s.z)};
}

float maxComponent(Vec3 v) { return std::max({v.x, v.y, v.z}); }

// The returned pointer stays valid when the vector grows, because only the unique_ptr moves and
// the shape stays where it is on the heap.
btCollisionShape* own(BuiltBody& out, std::unique_ptr<btCollisionShape> shape) {
  out.shapes.push_back(std::move(shape));
  return out.shapes.back().get();
}

btCollisionShape* hullOf(BuiltBody& out, const std::vector<Vec3>& points, Vec3 s) {
  auto hull = std::make_unique<btConvexHullShape>();
  for (Vec3 p : points) hull->addPoint(toBt(vt::scale(p, s)), false);
  hull->recalcLocalAabb();
  return own(out, std::move(hull));
}

// A static triangle mesh. Returns null (after a log line) when the data is unusable, so one bad
// track piece cannot take the level down with it.
btCollisionShape* meshOf(BuiltBody& out, const MeshCollider& mesh, Vec3 s, SceneObject& o, Log& log) {
  const size_t nv = mesh.vertices.size();
  if (mesh.indices.size() < 3 || mesh.indices.size() % 3 != 0) {
    log.line("mesh collider of " + o.path() + " has no whole triangles; ignored");
    return nullptr;
  }
  // Each index must be below nv before Bullet reads the arrays. With at least three indices
  // present, this also proves that there is a vertex, which verts.front() below needs.
  for (uint32_t i : mesh.indices)
    if (i >= nv) {
      log.line("mesh collider of " + o.path() + " indexes past its vertices; ignored");
      return nullptr;
    }
  // Bullet reads these buffers in place. A later mesh may make the outer vector grow, but moving
  // the inner vectors keeps their buffers at the same addresses.
  auto& verts = out.meshVertices.emplace_back();
  verts.reserve(nv);
  for (Vec3 v : mesh.vertices) verts.push_back(toBt(vt::scale(v, s)));
  auto& idx = out.meshIndices.emplace_back(mesh.indices.begin(), mesh.indices.end());
  auto arrays = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(idx.size() / 3), idx.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(verts.size()), verts.front().m_floats, static_cast<int>(sizeof(btVector3)));
  auto shape = std::make_unique<btBvhTriangleMeshShape>(arrays.get(), true);
  out.meshArrays.push_back(std::move(arrays));
  return own(out, std::move(shape));
}

}  // namespace

BuiltBody buildBody(SceneObject& object, RigidBody* rigidBody, Log& log) {
  BuiltBody out;
  const Vec3 s = absScaleOf(object);
  const bool dynamic = rigidBody && !rigidBody->isKinematic();
  std::vector<ChildShape> children;
  const BoxCollider* probeBox = nullptr;
  std::vector<const CameraBlocker*> blockers;

  for (const auto& c : object.components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (auto* blocker = componentAs<CameraBlocker>(*c)) {
      // Set aside until the loop ends, since only then is it known whether a solid shape was
      // found.
      blockers.push_back(blocker);
      continue;
    }
    if (auto* box = componentAs<BoxCollider>(*c)) {
      if (box->isTrigger) continue;
      if (!probeBox) probeBox = box;
      Vec3 half = vt::scale(box->size * 0.5f, s);
      children.push_back({own(out, std::make_unique<btBoxShape>(toBt(half))), vt::scale(box->center, s)});
    } else if (auto* sphere = componentAs<SphereCollider>(*c)) {
      if (sphere->isTrigger) continue;
      // A Bullet sphere has one radius, so the largest axis decides: radius 0.5 at scale (1, 3, 2)
      // becomes 1.5.
      children.push_back({own(out, std::make_unique<btSphereShape>(sphere->radius * maxComponent(s))),
                          vt::scale(sphere->center, s)});
    } else if (auto* hull = componentAs<ConvexHullCollider>(*c)) {
      if (hull->points.size() < 4) {
        log.line("convex hull collider of " + object.path() + " has fewer than 4 points; ignored");
        continue;
      }
      children.push_back({hullOf(out, hull->points, s), {}});
    } else if (auto* mesh = componentAs<MeshCollider>(*c)) {
      if (dynamic) {
        // Bullet's triangle meshes cannot move; a moving body gets the mesh's hull instead.
        log.line("mesh collider on moving body " + object.path() + " is simulated as its convex hull");
        if (mesh->vertices.size() >= 4) children.push_back({hullOf(out, mesh->vertices, s), {}});
        continue;
      }
      if (btCollisionShape* m = meshOf(out, *mesh, s, object, log)) children.push_back({m, {}});
    }
  }
  if (children.empty() && !blockers.empty() && !rigidBody) {
    for (const CameraBlocker* b : blockers)
      children.push_back({own(out, std::make_unique<btBoxShape>(toBt(vt::scale(b->size * 0.5f, s)))),
                          vt::scale(b->center, s)});
    out.cameraOnly = true;
  }
  if (children.empty()) return out;

  btCollisionShape* root = children.front().shape;
  const bool offset = children.front().offset.lengthSquared() > 0;
  // Bullet centres a box or sphere on the body's origin, so even a single collider needs a
  // compound to sit elsewhere. A lone shape without an offset becomes the root directly.
  if (children.size() > 1 || offset) {
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(children.size()));
    for (const ChildShape& ch : children)
      compound->addChildShape(btTransform(btQuaternion::getIdentity(), toBt(ch.offset)), ch.shape);
    root = own(out, std::move(compound));
  }

  // Mass 0 means static to Bullet, so the floor of 0.001 keeps an object with a RigidBody from
  // turning static through a mass of 0.
  const float mass = rigidBody ? std::max(rigidBody->mass, 0.001f) : 0.0f;
  btVector3 inertia(0, 0, 0);
  if (rigidBody) root->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, root, inertia);
  const Transform& t = object.transform();
  info.m_startWorldTransform = toBt(t.position(), t.rotation());
  if (rigidBody) {
    info.m_friction = rigidBody->friction;
    info.m_restitution = rigidBody->restitution;
    info.m_linearDamping = rigidBody->linearDamping;
    info.m_angularDamping = rigidBody->angularDamping;
  } else {
    info.m_friction = 0.8f;
  }
  out.body = std::make_unique<btRigidBody>(info);

  if (probeBox) {
    out.probeCenter = vt::scale(probeBox->center, s);
    out.probeHalf = vt::scale(probeBox->size * 0.5f, s);
  } else {
    // Without a solid box the bounds of the whole root stand in: corners (-1, 0, -2) and (1, 1, 2)
    // give centre (0, 0.5, 0) and half size (1, 0.5, 2).
    btVector3 mn, mx;
    root->getAabb(btTransform::getIdentity(), mn, mx);
    out.probeCenter = toVt((mn + mx) * 0.5f);
    out.probeHalf = toVt((mx - mn) * 0.5f);
  }
  return out;
}

std::vector<TriggerVolume> buildTriggerVolumes(SceneObject& object) {
  std::vector<TriggerVolume> volumes;
  for (const auto& c : object.components()) {
    if (!c->isActiveAndEnabled()) continue;
    TriggerVolume v;
    // The collider's id lets a rebuild match a volume to its predecessor and carry over the inside
    // list.
    v.colliderId = c->id();
    v.objectId = object.id();
    v.object = &object;
    if (auto* box = componentAs<BoxCollider>(*c); box && box->isTrigger) {
      v.localCenter = box->center;
      v.localHalf = box->size * 0.5f;
    } else if (auto* sphere = componentAs<SphereCollider>(*c); sphere && sphere->isTrigger) {
      v.sphere = true;
      v.localCenter = sphere->center;
      v.localRadius = sphere->radius;
    } else {
      continue;
    }
    volumes.push_back(std::move(v));
  }
  return volumes;
}

}  // namespace vt
