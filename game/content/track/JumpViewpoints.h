#pragma once
// The fixed cameras that watch the jumps of some levels. Each jump of such a level gets its own
// viewpoint, a "TargetCam" holder with a child camera that turns to follow the car, standing off
// to the side of that jump, so every jump is seen whole from the take-off to the landing.
#include "engine/core/math.h"

namespace vt {
class Engine;
class SceneObject;
}  // namespace vt

namespace game::track {

// Levels 3 and 15 watch their jumps from fixed cameras instead of the chase camera's side view.
bool hasFixedJumpCameras(int level);

// The viewpoint of jump number `jump` of a track under `root`, whose take-off is at `takeOff`
// (road height) heading `headingDegrees` on a road `roadWidth` wide.
vt::SceneObject& addJumpViewpoint(vt::Engine& engine, vt::SceneObject& root, vt::Vec3 takeOff, float headingDegrees,
                                  float roadWidth, int jump);

// The viewpoint a car at `where` is jumping under: the nearest one, or null when there is none.
vt::SceneObject* jumpViewpointNear(vt::Engine& engine, vt::Vec3 where);

}  // namespace game::track
