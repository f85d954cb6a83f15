#include "game/content/track/GateFlags.h"

#include <cmath>

#include "engine/scene/engine.h"
#include "engine/visuals/scene_visuals.h"
#include "game/content/track/TrackTags.h"

namespace game::track {

void GateFlags::lateUpdate() {
  if (passed_) return;
  // The player's car, as the level finds it: the one live object of its tag.
  if (!car_ || !car_->activeInHierarchy()) car_ = engine().findWithTag(tags::kPlayer);
  vt::SceneObject* car = car_.get();
  if (!car || !car->activeInHierarchy()) return;
  const vt::Transform& t = gameObject().transform();
  const vt::Vec3 d = car->transform().position() - t.position();
  const vt::Quat inverse = t.rotation().inverse();
  const vt::Vec3 local = inverse * d;
  const bool inOpening = std::abs(local.x) < halfWidth + 1 && local.y > -3 && local.y < 8;
  // Passed: seen in front of the gate's plane, then behind it, inside the opening.
  if (inOpening && local.z < 0 && local.z > -30) sawCarBefore_ = true;
  if (!(inOpening && sawCarBefore_ && local.z >= 0 && local.z < 10)) return;
  passed_ = true;
  if (auto* look = gameObject().getComponent<vt::MeshRenderer>()) {
    look->color = lit;
    look->emission = 0.9f;
  }
}

}  // namespace game::track
