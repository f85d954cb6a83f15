#include "game/level/IntroFlight.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/engine.h"
#include "game/content/track/TrackTags.h"
#include "game/level/introCam.h"

namespace {

// Slow out of the first place and slow into the last, as a camera operator moves.
float ease(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

}  // namespace

void IntroFlight::onEnable() {
  flown_ = 0;
  place();
}

void IntroFlight::lateUpdate() {
  flown_ += engine().time().deltaTime();
  place();
}

vt::SceneObject* IntroFlight::playerCar() {
  vt::SceneObject* car = car_.get();
  if (!car || !car->activeInHierarchy() || !car->compareTag(game::tags::kPlayer)) car_ = car = engine().findWithTag(game::tags::kPlayer);
  return car;
}

void IntroFlight::place() {
  vt::SceneObject* car = playerCar();
  if (!car) return;
  vt::Transform& t = gameObject().transform();
  const float first = static_cast<float>(introCam::kFirstShotSeconds);
  if (flown_ < first) {
    const vt::Vec3 centre = car->transform().position() + vt::Vec3{0, kLookHeight, 0};
    const vt::Vec3 ahead = car->transform().rotation().forward();
    const float heading = std::atan2(ahead.x, ahead.z) * vt::kRadToDeg;
    const float bearing = kOrbitFrom + (kOrbitTo - kOrbitFrom) * ease(static_cast<float>(flown_) / first);
    const vt::Quat around = vt::Quat::angleAxis(heading + bearing, vt::Vec3::up());
    t.setPosition(centre + around * vt::Vec3{0, kOrbitHeight, kOrbitRadius});
    t.lookAt(centre);
    return;
  }
  vt::SceneObject* from = cam2.get();
  vt::SceneObject* to = chase.get();
  if (!from || !to) return;  // introCam's cut to the second viewpoint stands as it is
  // Along the way it keeps looking where the driving camera looks, at the car, so the car holds
  // the middle of the picture, clear of the countdown above it.
  const float s = ease(static_cast<float>((flown_ - first) / introCam::kSecondShotSeconds));
  t.setPosition(vt::lerp(from->transform().position(), to->transform().position(), s));
  t.lookAt(car->transform().position() + vt::Vec3{0, kLookHeight, 0});
}
