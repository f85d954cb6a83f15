#pragma once
// The world around and below a track, themed by level group so a player sees progress: a green
// valley with fields, fences and copses (levels 1-10), sea with sandy islands, palms and boats
// (11-20 and the free track), a desert of mesas, cacti, rocks and barrels (21-30), icy peaks with
// snowy pines, snowfields and floes (31-40). Near the road the props stand in clusters on both
// sides; far away, the landforms. Spectators' stands on decks beside the road at the start and
// the finish, flags along the road's edge, billboards below, piers with a cap beam and rings every
// ten metres, and the road's own shadow on the ground show how high the road runs. Clouds drift
// high above. All of it is placed from the level's seed, so a level looks the same every run,
// and batched into a mesh per cell of the world, culled outside the view. Everything is drawn
// only: no colliders, so the game plays the same with or without it (the boxes that keep the
// camera out of the props beside the road are planned headless too, RoadsideProps.h).
#include <cstdint>
#include <vector>

#include "engine/visuals/scene_visuals.h"
#include "game/content/track/TrackRoute.h"

namespace vt {
class Engine;
class MeshBuilder;
class SceneObject;
}  // namespace vt

namespace game::track {

enum class Theme { Valley, Islands, Desert, Peaks };
Theme themeForLevel(int level);
// The theme's tree (a round tree, a palm, a cactus, a snowy pine) standing at `at`.
void themeTree(vt::MeshBuilder& b, Theme theme, vt::Vec3 at, float size, float pick);

// Where a pier holds the road up: the road's underside there, the road's heading and width.
struct PierSpot {
  vt::Vec3 underside;
  float heading = 0, width = 12;
};

struct Landform;
struct RoadsideProps;
// `landforms` and `nearRoad`: what was planned far from and beside the road (Landforms.h,
// RoadsideProps.h).
void buildScenery(vt::Engine& e, vt::SceneObject& root, int level, uint32_t seed, const std::vector<RoutePoint>& route,
                  const std::vector<PierSpot>& piers, float lowestRoad, const std::vector<Landform>& landforms,
                  const RoadsideProps& nearRoad, vt::GraphicsQuality quality);

}  // namespace game::track
