/*
 * Plays sorted local poses on the owning object. Each update moves the playhead by the frame's
 * delta time and passes it to sample, which writes the blended pose to the transform without
 * touching the playhead.
 */
#include "engine/scene/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/engine.h"

namespace vt {

void Animator::setKeyframes(std::vector<Keyframe> keys) {
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  keys_ = std::move(keys);
  playhead_ = 0;
}

void Animator::sample(float time) {
  if (keys_.empty()) return;
  Transform& t = gameObject().transform();
  if (time <= keys_.front().time || keys_.size() == 1) {
    t.setLocalPosition(keys_.front().localPosition);
    t.setLocalRotation(Quat::fromEuler(keys_.front().localEuler));
    return;
  }
  if (time >= keys_.back().time) {
    t.setLocalPosition(keys_.back().localPosition);
    t.setLocalRotation(Quat::fromEuler(keys_.back().localEuler));
    return;
  }
  // The early returns leave only times between the first and last key, so there is a key on both
  // sides. With keys at 0, 1 and 3, time 2 blends the last two at f = 0.5.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float v, const Keyframe& k) { return v < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  float span = b.time - a.time;
  float f = span > 0 ? (time - a.time) / span : 1.0f;
  t.setLocalPosition(lerp(a.localPosition, b.localPosition, f));
  t.setLocalRotation(slerp(Quat::fromEuler(a.localEuler), Quat::fromEuler(b.localEuler), f));
}

void Animator::update() {
  if (keys_.empty()) return;
  float length = clipLength();
  if (!loop && playhead_ >= length) return;
  playhead_ += static_cast<float>(engine().time().deltaTime());
  if (loop && length > 0) playhead_ = std::fmod(playhead_, length);
  // The step that overshoots the end still sets the last pose before later updates return early.
  sample(std::min(playhead_, length));
}

}  // namespace vt
