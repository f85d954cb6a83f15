#pragma once
// What stands on the ground beside the road, and where: clusters of the theme's props 22-60 m
// out on both sides and, now and then, a billboard facing the road 14-24 m out. The places and
// every prop in a cluster are drawn from a generator of their own, seeded by the level's seed,
// so a headless run knows them as well as a window does: the scenery draws what this plans, and
// the boxes that keep the camera out of the tall props (a chase camera following a car that falls
// beside a copse, the jump's side view far out) are the same in both.
#include <cstdint>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/visuals/scene_visuals.h"
#include "game/content/track/TrackRoute.h"
#include "game/content/track/TrackScenery.h"

namespace game::track {

enum class PropKind { Patch, Islet, Palm, Rock, Boat, Cactus, Barrels, Mesa, Pine, IceFloe, RoundTree, Bush, Fence };

// One prop of a cluster. `size` scales a shape; a patch's two radii are `size` and `depth`, an
// islet's radius is `size`, a mesa's radius `size` and its height `depth`; a fence runs from `at`
// to `to`; a patch has `sides` corners; `turn` is a heading in degrees.
struct PropPlace {
  PropKind kind = PropKind::Rock;
  vt::Vec3 at, to;
  float size = 1, depth = 0, turn = 0, pick = 0;
  int sides = 0;
  bool snowy = false;
  vt::Color tone{1, 1, 1, 1};
};

struct PropCluster {
  vt::Vec3 at;
  std::vector<PropPlace> props;  // in the order they are drawn
};

// A billboard standing on the ground, its face (its -Z) turned to the road.
struct BillboardSpot {
  vt::Vec3 at;
  float facing = 0, pick = 0;
};

struct RoadsideProps {
  std::vector<PropCluster> clusters;
  std::vector<BillboardSpot> billboards;
};

// The ground the scenery stands on lies this far below the lowest road.
constexpr float kGroundBelowRoad = 28;

// Whether `at` keeps `margin` metres (plus the road's width) from every point of the route.
bool clearOfRoad(const std::vector<RoutePoint>& route, vt::Vec3 at, float margin);

RoadsideProps planRoadsideProps(const std::vector<RoutePoint>& route, Theme theme, float ground, vt::GraphicsQuality quality,
                                uint32_t seed);

// CameraBlocker boxes round the billboards and the cluster props taller than a person (trees,
// palms, pines, cacti, rocks, mesas), on objects under `root`.
void addPropBlockers(vt::Engine& e, vt::SceneObject& root, const RoadsideProps& props);

}  // namespace game::track
