#include "game/content/track/JumpViewpoints.h"

#include <string>

#include "engine/scene/engine.h"
#include "engine/visuals/scene_visuals.h"
#include "game/content/track/JumpingCamHndl.h"
#include "game/content/track/TrackTags.h"

namespace game::track {

namespace {

// A jump is the gap and the landing road after it: about 25 m from the take-off to the exit
// trigger. Standing beside its middle, this far out and up, the camera keeps the whole flight in
// view at under 30 m from the car.
constexpr float kAlongJump = 12;
constexpr float kBesideRoad = 10;
constexpr float kAboveRoad = 6;

}  // namespace

bool hasFixedJumpCameras(int level) { return level == 3 || level == 15; }

vt::SceneObject& addJumpViewpoint(vt::Engine& engine, vt::SceneObject& root, vt::Vec3 takeOff, float headingDegrees,
                                  float roadWidth, int jump) {
  const vt::Quat heading = vt::Quat::fromEuler({0, headingDegrees, 0});
  vt::SceneObject& holder = engine.createObject("TargetCam" + std::to_string(jump), &root);
  holder.setTag(tags::kJumpViewpoint);
  holder.transform().setLocalPosition(takeOff + heading.forward() * kAlongJump +
                                      heading.right() * (roadWidth + kBesideRoad) + vt::Vec3{0, kAboveRoad, 0});
  holder.transform().setLocalRotation(heading);
  vt::SceneObject& cam = engine.createObject("JumpCamera", &holder);
  cam.addComponent<JumpingCamHndl>();
  // Above the chase camera while it is shown, so the jump is seen from the side.
  cam.addComponent<vt::Camera>().depth = 5;
  cam.setActive(false);
  return holder;
}

vt::SceneObject* jumpViewpointNear(vt::Engine& engine, vt::Vec3 where) {
  vt::SceneObject* nearest = nullptr;
  float best = 0;
  for (vt::SceneObject* o : engine.findAllWithTag(tags::kJumpViewpoint)) {
    const float d = vt::distance(o->transform().position(), where);
    if (!nearest || d < best) {
      nearest = o;
      best = d;
    }
  }
  return nearest;
}

}  // namespace game::track
