#pragma once
// Trigger volumes: boxes and spheres of scene objects, tested against the bodies that detect
// triggers (the player car) after every tick. These are our own volume tests rather than Bullet
// ghost objects: a handful of box tests per tick is cheaper than keeping pairs in Bullet's
// broadphase, and the result depends only on the poses, so runs are deterministic.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace vt {

class SceneObject;

struct OrientedBox {
  Vec3 center{};
  Quat rotation{};
  Vec3 half{};
};

struct Aabb {
  Vec3 min{}, max{};
  bool overlaps(const Aabb& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
           min.z <= o.max.z && max.z >= o.min.z;
  }
  bool contains(const Aabb& o) const {
    return min.x <= o.min.x && min.y <= o.min.y && min.z <= o.min.z && max.x >= o.max.x &&
           max.y >= o.max.y && max.z >= o.max.z;
  }
};

Aabb boundsOf(const OrientedBox& box);
bool overlaps(const OrientedBox& a, const OrientedBox& b);
bool overlaps(const OrientedBox& box, Vec3 sphereCenter, float radius);

// One trigger collider. The local shape is fixed when the object's body is built; the world pose
// is refreshed once a frame from the object's transform.
struct TriggerVolume {
  uint64_t colliderId = 0;
  uint64_t objectId = 0;
  SceneObject* object = nullptr;  // valid while the volume is registered
  bool sphere = false;
  Vec3 localCenter{};
  Vec3 localHalf{};   // boxes
  float localRadius = 0;  // spheres

  OrientedBox world;  // for spheres, `half` is unused
  float worldRadius = 0;
  Aabb bounds;
  std::vector<uint64_t> inside;  // probe objects inside the volume now

  void place();
};

struct TriggerEntry {
  uint64_t triggerObjectId = 0;
  uint64_t probeObjectId = 0;
  uint64_t tick = 0;  // the physics tick whose test found it
};

class TriggerSet {
 public:
  // Adds a volume. A rebuild of an object takes its volumes out and adds them again with their
  // `inside` lists carried over, so rebuilding is not a new entry.
  void add(TriggerVolume volume);
  void removeCollider(uint64_t colliderId);
  std::vector<TriggerVolume> takeObject(uint64_t objectId);
  void forgetProbe(uint64_t probeObjectId);

  // Moves the volumes of an object that moved to where it is now.
  void placeObject(uint64_t objectId);
  // Tests one probe against every volume; new entries are appended to `entered`.
  void test(uint64_t probeObjectId, const OrientedBox& probe, std::vector<TriggerEntry>& entered);

  size_t size() const { return volumes_.size(); }

 private:
  // What the test after every tick reads of each volume, packed so that passing the volumes the
  // probe is nowhere near touches only this array.
  struct Slot {
    Aabb bounds;
    bool occupied = false;  // some probe is inside
  };
  // Rebuilds the slots and the index after volumes came or went.
  void refresh();

  std::vector<TriggerVolume> volumes_;  // in the order they were enabled
  std::vector<Slot> slots_;              // one per volume, same order
  std::unordered_map<uint64_t, std::vector<uint32_t>> byObject_;  // object id -> its volumes
  bool stale_ = false;

  // The volumes around a probe: those whose bounds meet `box` (the probe's bounds, grown by a
  // margin, when they were gathered) and those some probe is inside. While the probe stays within
  // `box` and no volume comes, goes or moves, no other volume can meet it, so a car passes a
  // level's hundred volumes by testing the handful near it.
  struct Near {
    uint64_t probeObjectId = 0;
    Aabb box;
    std::vector<uint32_t> volumes;  // ascending, so entries come in the order of `volumes_`
  };
  Near& nearVolumes(uint64_t probeObjectId, const Aabb& probeBounds);
  std::vector<Near> near_;  // emptied whenever volumes come, go or move
};

}  // namespace vt
