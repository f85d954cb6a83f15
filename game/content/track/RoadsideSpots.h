#pragma once
// Where the props that stand right beside the road go: the spectators' decks at the start and
// the finish and the flags along the road's edge. Their places follow from the route alone (no
// random draw), so a headless run knows them as well as a window does, and the boxes that keep
// the chase camera out of them are the same in both: a test sees what a player sees.
#include <vector>

#include "engine/scene/engine.h"
#include "engine/visuals/scene_visuals.h"
#include "game/content/track/TrackRoute.h"

namespace game::track {

// A deck beside the road, its middle at the road's height, along the road's heading; side 1 on
// the road's right, -1 on its left. Its grandstand faces the road from the deck's near half.
struct DeckSpot {
  vt::Vec3 at;
  float heading = 0, side = 1;
};

// The deck's size (across the road, up, along it) and the stand's length and height on it.
constexpr float kDeckDepth = 9, kDeckLength = 22;
constexpr float kStandLength = kDeckLength - 2;

// Where the stand on a deck stands (its front's middle, at its foot) and which way it faces.
struct StandPlace {
  vt::Vec3 at;
  float heading = 0;
};
StandPlace standOn(const DeckSpot& deck);

// A flag on the road's edge: its foot below the surface, so the pole stands on the road's side;
// its cloth blows away from the road. `index` counts the flags from the start.
struct FlagSpot {
  vt::Vec3 at;
  float heading = 0;
  int index = 0;
};
constexpr float kFlagHeight = 6.2f;

std::vector<DeckSpot> spectatorDecks(const std::vector<RoutePoint>& route);
// None at the low setting, which leaves them out.
std::vector<FlagSpot> roadsideFlags(const std::vector<RoutePoint>& route, vt::GraphicsQuality quality);

// The road's heading (degrees about Y) from point i to the next.
float routeHeading(const std::vector<RoutePoint>& route, size_t i);

// CameraBlocker boxes round the decks, their stands and the flags, on objects under `root`.
void addRoadsideBlockers(vt::Engine& e, vt::SceneObject& root, const std::vector<RoutePoint>& route,
                         vt::GraphicsQuality quality);

}  // namespace game::track
