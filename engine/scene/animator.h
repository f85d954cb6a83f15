#pragma once
// A small keyframe animator: a list of local poses at given times, played on the object it sits
// on while the behaviour is enabled. Track pieces that swing into place when the car passes use
// it: the animator starts disabled and whoever sets it off enables it, which plays it from the
// start (or from where it stopped, when it was only paused by disabling).
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/core/math.h"

namespace vt {

struct Keyframe {
  float time = 0;  // seconds from the start of the clip
  Vec3 localPosition{};
  Vec3 localEuler{};  // degrees, as Quat::fromEuler reads them
};

class Animator : public Behaviour {
  VT_BEHAVIOUR(Animator)

 public:
  // Keyframes in rising time order; setKeyframes sorts them, so content order does not matter.
  void setKeyframes(std::vector<Keyframe> keys);
  const std::vector<Keyframe>& keyframes() const { return keys_; }
  bool loop = false;

  float clipLength() const { return keys_.empty() ? 0 : keys_.back().time; }
  float playhead() const { return playhead_; }
  bool finished() const { return !loop && playhead_ >= clipLength(); }
  // Poses the object at `time` of the clip, clamped to the clip.
  void sample(float time);

  void update() override;

 private:
  std::vector<Keyframe> keys_;
  float playhead_ = 0;
};

}  // namespace vt
