#pragma once
// Turns a track definition into scene objects: the road pieces with their colliders, a fail
// trigger under every piece and every gap (and one wide net below everything), save points with
// shields and respawn points, collectibles, glass, obstacles, animated props, the jump camera
// triggers and the finish, each carrying the tag the level's behaviours look for.
#include "engine/scene/resources.h"
#include "game/content/track/TrackFormat.h"

namespace vt {
class Engine;
class SceneObject;
}  // namespace vt

namespace game::track {

// Every track starts here, heading along +Z; the level scene puts the car's start just behind.
inline constexpr vt::Vec3 kTrackStart{0, 20, 0};
inline constexpr float kDefaultWidth = 12;

vt::SceneObject& buildTrack(vt::Engine& engine, const TrackDef& def);
// A template for the engine's resources that builds `def` each time it is instantiated.
vt::Prefab trackPrefab(TrackDef def);

}  // namespace game::track
