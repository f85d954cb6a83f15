#pragma once
// The hills, islands, mesas and peaks in a wide band beside the route (70-340 m from it, never
// under the road) and the tree beside each: planned from the level's seed without drawing, so a
// headless run knows them as a window does. The peaks rise well above the road, and a jump's
// side view far out could stand in one: each landform carries camera blockers, in both runs.
#include <cstdint>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/visuals/scene_visuals.h"
#include "game/content/track/TrackRoute.h"
#include "game/content/track/TrackScenery.h"

namespace game::track {

struct Landform {
  vt::Vec3 at;  // the middle of its foot, on the ground
  float radius = 0, height = 0;
  int sides = 7;
  bool hasTree = false;
  vt::Vec3 treeAt;
  float treeSize = 1, treePick = 0;
};

// One slice of a landform's outline: from this height up it narrows to the next slice's radius.
struct LandformSlice {
  float y, radius;
};
// The outline from the foot to the top, as the scenery draws it in each theme.
std::vector<LandformSlice> landformOutline(Theme theme, float radius, float height);

std::vector<Landform> planLandforms(const std::vector<RoutePoint>& route, Theme theme, float ground,
                                    vt::GraphicsQuality quality, uint32_t seed);

// Upright boxes inside each landform's outline, one body a landform, seen by the camera only.
void addLandformBlockers(vt::Engine& e, vt::SceneObject& root, const std::vector<Landform>& landforms, Theme theme);

}  // namespace game::track
