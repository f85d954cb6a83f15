#pragma once
// The driving HUD's sense of speed and of the road ahead: the car's speed in km/h or mph (the
// player's choice, else the locale's), a thin line of the route from start to finish with the
// save points on it and the car's place (and the ghost's) moving along it, and while a ghost
// runs the gap to it in seconds: "+0.42" behind it in red, "-0.42" ahead of it in green.
// It stands aside while a page is over the level. The route is measured once when the track is
// built; each frame searches only near the car's last place on it.
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/core/math.h"
#include "engine/scene/object_ref.h"
#include "game/state/SpeedUnit.h"

namespace vt {
class Text;
class RectTransform;
}  // namespace vt

class GhostCar;

class DriveHud : public vt::Behaviour {
  VT_BEHAVIOUR(DriveHud)

 public:
  vt::BehaviourRef<vt::Text> speedText;
  vt::BehaviourRef<vt::Text> unitText;
  vt::ObjectRef progressLine;  // the line's object: markers are placed along its width
  vt::BehaviourRef<vt::RectTransform> progressFill;
  vt::BehaviourRef<vt::RectTransform> carMarker;
  vt::BehaviourRef<vt::RectTransform> ghostMarker;
  vt::ObjectRef gapPanel;
  vt::BehaviourRef<vt::Text> gapText;
  vt::ObjectRef ghostOwner;  // the object with the GhostCar

  static void bind(vt::Bindings<DriveHud>& b);

  // Share of the route driven, 0 to 1; and the route's save points as shares of its length.
  float progress() const { return progress_; }
  const std::vector<float>& savePointShares() const { return saveShares_; }

  void onEnable() override;
  void update() override;

 private:
  bool measureRoute();
  float shareAt(vt::Vec3 position, size_t& hint) const;
  void place(vt::RectTransform& marker, float share) const;

  std::vector<vt::Vec3> points_;
  std::vector<float> along_;  // metres from the start to each point
  std::vector<float> saveShares_;
  size_t carHint_ = 0, ghostHint_ = 0;
  float progress_ = 0;
  float lineWidth_ = 0;
  bool measured_ = false;
  game::SpeedUnit unit_ = game::SpeedUnit::Kmh;
  int shownSpeed_ = -1;
  int shownGap_ = 1 << 30;
};
