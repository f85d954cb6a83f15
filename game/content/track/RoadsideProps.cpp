#include "game/content/track/RoadsideProps.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "engine/physics/components.h"
#include "game/content/track/RoadsideSpots.h"
#include "game/content/track/SceneryProps.h"

namespace game::track {

namespace {

float horizontalDistanceSquared(vt::Vec3 a, vt::Vec3 b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return dx * dx + dz * dz;
}

// Plans the props of one cluster. Every draw is its own statement, so the order of the draws
// (and with it the level's look) does not depend on how a compiler orders a call's arguments.
class ClusterPlanner {
 public:
  ClusterPlanner(std::minstd_rand& random, float ground) : random_(random), ground_(ground) {}

  PropCluster plan(vt::Vec3 at, float along, Theme theme, vt::GraphicsQuality quality) {
    cluster_ = {at, {}};
    const int extra = quality == vt::GraphicsQuality::High ? 1 : quality == vt::GraphicsQuality::Low ? -1 : 0;
    const int count = std::max(2, static_cast<int>(uniform(3, 5.99f)) + extra);
    const float roll = uniform(0, 1);
    switch (theme) {
      case Theme::Islands: {
        // An islet: a shallow around a sandy patch, palms and rocks on it, a boat moored off it.
        const float r = uniform(8, 15);
        patch(at + vt::Vec3{0, 0.02f, 0}, r + 6, r + 5, 9, {0.25f, 0.66f, 0.75f, 1});
        patch(at + vt::Vec3{0, 0.05f, 0}, r, r * uniform(0.7f, 1), 8, {0.94f, 0.86f, 0.62f, 1});
        add({PropKind::Islet, at + vt::Vec3{0, -0.2f, 0}}).size = r;
        for (int i = 0; i < count - 1; ++i) shape(PropKind::Palm, around(r * 0.6f) + vt::Vec3{0, 1.1f, 0}, 0.8f, 1.2f);
        shape(PropKind::Rock, around(r * 0.9f), 0.6f, 1.2f).tone = {0.55f, 0.52f, 0.5f, 1};
        if (roll < 0.6f) {
          const float a = uniform(0, 2 * vt::kPi);
          turned(PropKind::Boat, {at.x + std::cos(a) * (r + 10), ground_, at.z + std::sin(a) * (r + 10)});
        }
        break;
      }
      case Theme::Desert: {
        const float rx = uniform(10, 18);
        patch(at + vt::Vec3{0, 0.03f, 0}, rx, uniform(8, 14), 7, {0.8f, 0.6f, 0.42f, 1});
        for (int i = 0; i < count - 2; ++i) shape(PropKind::Cactus, around(10), 0.8f, 1.4f);
        for (int i = 0; i < 2; ++i) shape(PropKind::Rock, around(12), 0.8f, 2).tone = {0.72f, 0.42f, 0.28f, 1};
        if (roll < 0.3f) {
          turned(PropKind::Barrels, around(8));
        } else if (roll < 0.55f) {
          PropPlace& mesa = add({PropKind::Mesa, around(6)});
          mesa.size = uniform(6, 11);
          mesa.depth = uniform(7, 16);
        }
        break;
      }
      case Theme::Peaks: {
        const float rx = uniform(12, 20);
        patch(at + vt::Vec3{0, 0.03f, 0}, rx, uniform(10, 16), 8, {0.93f, 0.95f, 0.99f, 1});
        for (int i = 0; i < count; ++i) shape(PropKind::Pine, around(11), 0.8f, 1.5f).snowy = uniform(0, 1) < 0.7f;
        shape(PropKind::Rock, around(12), 0.8f, 1.8f).tone = {0.5f, 0.53f, 0.58f, 1};
        if (roll < 0.35f) {
          const vt::Vec3 lake = around(14);
          patch(lake + vt::Vec3{0, 0.04f, 0}, 9, 7, 8, {0.62f, 0.78f, 0.9f, 1});
          shape(PropKind::IceFloe, lake, 0.6f, 1);
        }
        break;
      }
      case Theme::Valley:
      default: {
        // A field by a copse, fenced on the side towards the road.
        static const vt::Color fields[] = {{0.45f, 0.62f, 0.3f, 1}, {0.62f, 0.66f, 0.32f, 1}, {0.3f, 0.5f, 0.26f, 1}};
        const vt::Color field = fields[static_cast<size_t>(uniform(0, 2.99f))];
        const float fw = uniform(12, 20), fl = uniform(18, 30);
        PropPlace& f = add({PropKind::Patch, at + vt::Vec3{0, 0.03f, 0}});
        f.size = fw;
        f.depth = fl;
        f.turn = along + 45;
        f.sides = 4;
        f.tone = field;
        for (int i = 0; i < count; ++i) shape(PropKind::RoundTree, around(9), 0.8f, 1.4f);
        for (int i = 0; i < 2; ++i) {
          PropPlace& bush = add({PropKind::Bush, around(12)});
          bush.size = uniform(0.8f, 1.4f);
          bush.tone = {0.25f, 0.48f, 0.22f, 1};
        }
        shape(PropKind::Rock, around(12), 0.6f, 1.3f).tone = {0.55f, 0.55f, 0.52f, 1};
        if (roll < 0.5f) {
          const vt::Quat h = vt::Quat::fromEuler({0, along, 0});
          const float x = uniform(-8, 8), z = uniform(10, 16);
          const vt::Vec3 from = at + h * vt::Vec3{x, 0, -z};
          PropPlace& fence = add({PropKind::Fence, from});
          fence.to = from + h * vt::Vec3{0, 0, uniform(14, 28)};
          fence.tone = {0.6f, 0.45f, 0.3f, 1};
        }
        break;
      }
    }
    return std::move(cluster_);
  }

 private:
  float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random_); }

  vt::Vec3 around(float r) {
    const float a = uniform(0, 2 * vt::kPi), d = uniform(0.3f, 1) * r;
    return {cluster_.at.x + std::cos(a) * d, ground_, cluster_.at.z + std::sin(a) * d};
  }

  PropPlace& add(PropPlace p) { return cluster_.props.emplace_back(p); }

  // A patch of ground, turned at random.
  void patch(vt::Vec3 at, float rx, float rz, int sides, vt::Color tone) {
    PropPlace& p = add({PropKind::Patch, at});
    p.size = rx;
    p.depth = rz;
    p.turn = uniform(0, 180);
    p.sides = sides;
    p.tone = tone;
  }

  // A shape turned any way, in a variant of its own.
  void turned(PropKind kind, vt::Vec3 at) {
    PropPlace& p = add({kind, at});
    p.turn = uniform(0, 360);
    p.pick = uniform(0, 1);
  }

  // A shape of a size between `small` and `large` and a variant of its own.
  PropPlace& shape(PropKind kind, vt::Vec3 at, float small, float large) {
    PropPlace& p = add({kind, at});
    p.size = uniform(small, large);
    p.pick = uniform(0, 1);
    return p;
  }

  std::minstd_rand& random_;
  float ground_;
  PropCluster cluster_;
};

// The boxes of one prop, relative to its cluster's middle `origin`: the trunk and the crown of a
// tree, the body of a rock or a mesa. Boxes stand upright whatever way the prop is turned, so
// they are a little narrower than what they guard and the camera stops at the shape, not in
// the air before it. Low props (patches, bushes, fences, barrels, boats, floes) need none.
void propBoxes(vt::SceneObject& o, vt::Vec3 origin, const PropPlace& p) {
  const vt::Vec3 at = p.at - origin;
  const float s = p.size;
  switch (p.kind) {
    case PropKind::RoundTree:
      vt::CameraBlocker::add(o, at + vt::Vec3{0, 0.8f * s, 0}, {0.45f * s, 1.6f * s, 0.45f * s});
      vt::CameraBlocker::add(o, at + vt::Vec3{0, 2.95f * s, 0}, {3.2f * s, 2.7f * s, 3.2f * s});
      break;
    case PropKind::Pine:
      vt::CameraBlocker::add(o, at + vt::Vec3{0, 0.5f * s, 0}, {0.4f * s, 1.0f * s, 0.4f * s});
      vt::CameraBlocker::add(o, at + vt::Vec3{0, 2.3f * s, 0}, {3.0f * s, 2.6f * s, 3.0f * s});
      vt::CameraBlocker::add(o, at + vt::Vec3{0, 4.8f * s, 0}, {1.6f * s, 2.4f * s, 1.6f * s});
      break;
    case PropKind::Palm: {
      const vt::Vec3 top = props::palmTop(s, p.pick);
      const vt::Vec3 mid = top * 0.5f;
      vt::CameraBlocker::add(o, at + mid, {std::abs(top.x) + 0.5f * s, top.y, std::abs(top.z) + 0.5f * s});
      vt::CameraBlocker::add(o, at + top + vt::Vec3{0, -0.3f * s, 0}, {4.0f * s, 1.2f * s, 4.0f * s});
      break;
    }
    case PropKind::Cactus: vt::CameraBlocker::add(o, at + vt::Vec3{0, 2.3f * s, 0}, {0.75f * s, 4.6f * s, 0.75f * s}); break;
    case PropKind::Rock: vt::CameraBlocker::add(o, at + vt::Vec3{0, 0.45f * s, 0}, {1.9f * s, 1.3f * s, 1.9f * s}); break;
    case PropKind::Mesa: {
      const float height = p.depth * 0.8f + 0.8f;
      vt::CameraBlocker::add(o, at + vt::Vec3{0, height / 2, 0}, {1.4f * s, height, 1.4f * s});
      break;
    }
    default: break;
  }
}

}  // namespace

bool clearOfRoad(const std::vector<RoutePoint>& route, vt::Vec3 at, float margin) {
  for (const RoutePoint& p : route)
    if (horizontalDistanceSquared(at, p.position) < (margin + p.width) * (margin + p.width)) return false;
  return true;
}

RoadsideProps planRoadsideProps(const std::vector<RoutePoint>& route, Theme theme, float ground, vt::GraphicsQuality quality,
                                uint32_t seed) {
  RoadsideProps out;
  // Not the far scenery's sequence: what stands near the road must be known without drawing
  // anything far away.
  std::minstd_rand random(seed ^ 0x2545f491u);
  auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); };
  ClusterPlanner planner(random, ground);
  // Walking the route by distance: clusters on both sides, now and then a billboard.
  const float spacing = quality == vt::GraphicsQuality::Low ? 60.0f : quality == vt::GraphicsQuality::High ? 30.0f : 36.0f;
  float walked = 0, nextCluster = 10, nextBoard = 60;
  for (size_t i = 0; i + 1 < route.size(); ++i) {
    const vt::Vec3 a = route[i].position, b = route[i + 1].position;
    const float length = std::sqrt(horizontalDistanceSquared(a, b));
    const float heading = routeHeading(route, i);
    const vt::Vec3 right = vt::Quat::fromEuler({0, heading, 0}).right();
    // Where the width changes, the wider road reaches the joint: keep clear of both.
    const float half = std::max({route[i].width, route[i + 1].width, i > 0 ? route[i - 1].width : 0.0f}) * 0.5f;
    for (float t = 0; t < length; t += 2) {
      const float here = walked + t;
      const vt::Vec3 p = a + (b - a) * (t / std::max(length, 1e-3f));
      if (here >= nextCluster) {
        nextCluster = here + spacing * uniform(0.7f, 1.3f);
        const float side = uniform(0, 1) < 0.5f ? -1.0f : 1.0f, off = half + uniform(22, 60);
        const vt::Vec3 at{p.x + right.x * side * off, ground, p.z + right.z * side * off};
        if (clearOfRoad(route, at, 16)) out.clusters.push_back(planner.plan(at, heading, theme, quality));
      }
      if (here >= nextBoard) {
        nextBoard = here + uniform(120, 200);
        const float side = uniform(0, 1) < 0.5f ? -1.0f : 1.0f, off = half + uniform(14, 24);
        const vt::Vec3 at{p.x + right.x * side * off, ground, p.z + right.z * side * off};
        const float pick = uniform(0, 1);
        // Its face (its -Z) towards the road.
        if (clearOfRoad(route, at, 6)) out.billboards.push_back({at, heading + (side > 0 ? 90.0f : -90.0f), pick});
      }
    }
    walked += length;
  }
  return out;
}

void addPropBlockers(vt::Engine& e, vt::SceneObject& root, const RoadsideProps& props) {
  // As with the flags and stands: only the camera's casts meet these, never the car. One object
  // per cluster holds the boxes of all its props, so the physics world gets one body each.
  int n = 0;
  for (const PropCluster& cluster : props.clusters) {
    vt::SceneObject& o = e.createObject("ClusterBlocker" + std::to_string(++n), &root);
    o.transform().setLocalPosition(cluster.at);
    for (const PropPlace& p : cluster.props) propBoxes(o, cluster.at, p);
  }
  n = 0;
  for (const BillboardSpot& board : props.billboards) {
    vt::SceneObject& o = e.createObject("BillboardBlocker" + std::to_string(++n), &root);
    o.transform().setLocalPosition(board.at);
    o.transform().setLocalRotation(vt::Quat::fromEuler({0, board.facing, 0}));
    // The board on its two legs.
    vt::CameraBlocker::add(o, {0, 6, 0}, {9, 4, 0.3f});
    for (float x : {-3.0f, 3.0f}) vt::CameraBlocker::add(o, {x, 2.5f, 0.2f}, {0.3f, 5, 0.3f});
  }
}

}  // namespace game::track
