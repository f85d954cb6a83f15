#pragma once
// The world around and below a track, themed by level group so a player sees progress: a green
// valley with trees (levels 1-10), sea and sandy islands with palms (11-20 and the free track),
// a desert of mesas and cacti (21-30), icy peaks with snowy pines (31-40). Piers hold the road up
// from the ground, and clouds drift high above. Everything is drawn only: no colliders, so the
// game plays the same with or without it.
#include <vector>

#include "engine/visuals/scene_visuals.h"
#include "game/content/track/TrackRoute.h"

namespace vt {
class Engine;
class SceneObject;
}  // namespace vt

namespace game::track {

enum class Theme { Valley, Islands, Desert, Peaks };
Theme themeForLevel(int level);

// `piers` are the road's points that stand on a pier (the road's underside there).
void buildScenery(vt::Engine& e, vt::SceneObject& root, int level, const std::vector<RoutePoint>& route,
                  const std::vector<vt::Vec3>& piers, float lowestRoad, vt::GraphicsQuality quality);

}  // namespace game::track
