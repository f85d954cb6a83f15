/*
 * Finds which probes are inside which trigger volumes and reports a probe only when it goes from
 * outside to inside. Adding or removing volumes just marks the set stale. The next test or
 * placement then rebuilds the packed slots and the object index and drops the gathered lists,
 * because all of these hold positions in `volumes_`. A test narrows in stages: the list gathered
 * around the probe, then axis-aligned bounds, then the exact shape. Each volume's `inside` list is
 * the memory between ticks that tells an entry from a stay.
 */
#include "engine/physics/trigger_volumes.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"

namespace vt {

namespace {

struct Axes {
  Vec3 a[3];
};

// The order must match half.x, half.y, half.z: the tests below pair axis i with half extent i.
Axes axesOf(Quat q) { return {{q.right(), q.up(), q.forward()}}; }

float component(Vec3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

// How far around a probe volumes are gathered: about eight ticks of a car at top speed.
constexpr float kNearMargin = 8.0f;

}  // namespace

// Each world extent sums the three half extents projected on that axis. Half sizes (2, 1, 0.5)
// turned 90 degrees about y give extents (0.5, 1, 2).
Aabb boundsOf(const OrientedBox& box) {
  Axes ax = axesOf(box.rotation);
  Vec3 ext;
  ext.x = std::abs(ax.a[0].x) * box.half.x + std::abs(ax.a[1].x) * box.half.y + std::abs(ax.a[2].x) * box.half.z;
  ext.y = std::abs(ax.a[0].y) * box.half.x + std::abs(ax.a[1].y) * box.half.y + std::abs(ax.a[2].y) * box.half.z;
  ext.z = std::abs(ax.a[0].z) * box.half.x + std::abs(ax.a[1].z) * box.half.y + std::abs(ax.a[2].z) * box.half.z;
  return {box.center - ext, box.center + ext};
}

// Separating-axis test of two oriented boxes (the three face axes of each and their nine edge
// cross products), written with B's axes expressed in A's frame.
bool overlaps(const OrientedBox& a, const OrientedBox& b) {
  const Axes A = axesOf(a.rotation), B = axesOf(b.rotation);
  float R[3][3], absR[3][3];
  constexpr float kEpsilon = 1e-6f;  // keeps near-parallel edges from producing false gaps
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = dot(A.a[i], B.a[j]);
      absR[i][j] = std::abs(R[i][j]) + kEpsilon;
    }
  const Vec3 d = b.center - a.center;
  const float t[3] = {dot(d, A.a[0]), dot(d, A.a[1]), dot(d, A.a[2])};
  const float ha[3] = {a.half.x, a.half.y, a.half.z};
  const float hb[3] = {b.half.x, b.half.y, b.half.z};

  // A gap along any one axis proves the boxes apart. Half sizes of 1 with centres 2.5 apart exceed
  // 1 + 1, while exactly 2 apart is touching and counts as overlap.
  for (int i = 0; i < 3; ++i) {
    float rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
    if (std::abs(t[i]) > ha[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
    float tj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
    if (std::abs(tj) > ra + hb[j]) return false;
  }
  // The cross product of A's axis i and B's axis j has no part along i, so only i1 and i2 appear.
  // It is not normalised, which scales both sides alike.
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
      float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
      float tl = t[i2] * R[i1][j] - t[i1] * R[i2][j];
      if (std::abs(tl) > ra + rb) return false;
    }
  }
  return true;
}

bool overlaps(const OrientedBox& box, Vec3 sphereCenter, float radius) {
  // The point of the box closest to the sphere's centre, found in the box's own frame.
  const Axes ax = axesOf(box.rotation);
  const Vec3 d = sphereCenter - box.center;
  float distSq = 0;
  for (int i = 0; i < 3; ++i) {
    float along = dot(d, ax.a[i]);
    float h = component(box.half, i);
    // An axis on which the centre lies within the box adds nothing. Overshoots of 3 and 4 give 25,
    // so a radius of 5 just touches and counts.
    float outside = std::abs(along) - h;
    if (outside > 0) distSq += outside * outside;
  }
  return distSq <= radius * radius;
}

void TriggerVolume::place() {
  Vec3 p, s;
  Quat q;
  object->transform().worldPose(p, q, s);
  const Vec3 absScale{std::abs(s.x), std::abs(s.y), std::abs(s.z)};
  world.center = p + q * vt::scale(localCenter, s);
  world.rotation = q;
  if (sphere) {
    // A sphere cannot stretch, so the largest scale wins: radius 0.5 under scale (1, 2, 3) becomes
    // 1.5.
    worldRadius = localRadius * std::max({absScale.x, absScale.y, absScale.z});
    Vec3 r{worldRadius, worldRadius, worldRadius};
    bounds = {world.center - r, world.center + r};
  } else {
    world.half = scale(localHalf, absScale);
    bounds = boundsOf(world);
  }
}

void TriggerSet::add(TriggerVolume volume) {
  volume.place();
  volumes_.push_back(std::move(volume));
  stale_ = true;
}

void TriggerSet::removeCollider(uint64_t colliderId) {
  std::erase_if(volumes_, [&](const TriggerVolume& v) { return v.colliderId == colliderId; });
  stale_ = true;
}

std::vector<TriggerVolume> TriggerSet::takeObject(uint64_t objectId) {
  std::vector<TriggerVolume> taken;
  for (auto& v : volumes_)
    if (v.objectId == objectId) taken.push_back(std::move(v));
  // Moving a volume out leaves its plain `objectId` readable, so the emptied entries still match
  // here.
  std::erase_if(volumes_, [&](const TriggerVolume& v) { return v.objectId == objectId; });
  stale_ = true;
  return taken;
}

void TriggerSet::forgetProbe(uint64_t probeObjectId) {
  for (auto& v : volumes_) std::erase(v.inside, probeObjectId);
  stale_ = true;  // occupied flags and gathered lists
}

void TriggerSet::refresh() {
  slots_.resize(volumes_.size());
  byObject_.clear();
  for (uint32_t i = 0; i < volumes_.size(); ++i) {
    slots_[i] = {volumes_[i].bounds, !volumes_[i].inside.empty()};
    byObject_[volumes_[i].objectId].push_back(i);
  }
  stale_ = false;
  near_.clear();
}

void TriggerSet::placeObject(uint64_t objectId) {
  if (stale_) refresh();
  auto it = byObject_.find(objectId);
  if (it == byObject_.end()) return;
  // A moved volume may now meet a box it was not gathered for.
  near_.clear();
  for (uint32_t i : it->second) {
    volumes_[i].place();
    slots_[i].bounds = volumes_[i].bounds;
  }
}

TriggerSet::Near& TriggerSet::nearVolumes(uint64_t probeObjectId, const Aabb& probeBounds) {
  auto it = std::find_if(near_.begin(), near_.end(), [&](const Near& n) { return n.probeObjectId == probeObjectId; });
  if (it != near_.end() && it->box.contains(probeBounds)) return *it;
  Near& n = it != near_.end() ? *it : near_.emplace_back();
  n.probeObjectId = probeObjectId;
  const Vec3 margin{kNearMargin, kNearMargin, kNearMargin};
  n.box = {probeBounds.min - margin, probeBounds.max + margin};
  n.volumes.clear();
  // Occupied volumes are gathered at any distance, so a probe that jumped far away is still taken
  // off their lists.
  for (uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].occupied || n.box.overlaps(slots_[i].bounds)) n.volumes.push_back(i);
  return n;
}

void TriggerSet::test(uint64_t probeObjectId, const OrientedBox& probe,
                      std::vector<TriggerEntry>& entered) {
  if (stale_) refresh();
  const Aabb probeBounds = boundsOf(probe);
  for (uint32_t i : nearVolumes(probeObjectId, probeBounds).volumes) {
    Slot& slot = slots_[i];
    const bool near = probeBounds.overlaps(slot.bounds);
    if (!near && !slot.occupied) continue;
    TriggerVolume& v = volumes_[i];
    bool in = near && (v.sphere ? overlaps(probe, v.world.center, v.worldRadius) : overlaps(probe, v.world));
    auto it = std::find(v.inside.begin(), v.inside.end(), probeObjectId);
    bool was = it != v.inside.end();
    if (in && !was) {
      v.inside.push_back(probeObjectId);
      entered.push_back({v.objectId, probeObjectId});
    } else if (!in && was) {
      v.inside.erase(it);
    }
    // The skip above relies on this flag; it stays set until the last probe has left.
    slot.occupied = !v.inside.empty();
  }
}

}  // namespace vt
