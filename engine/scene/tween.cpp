/*
 * Animates an object's scale from one vector to another along an easing curve. ScaleTween::start
 * finds or adds the object's one tween component and resets its clock; update then advances that
 * clock, turns it into a fraction after the delay, and writes the eased scale until the end is
 * reached.
 */
#include "engine/scene/tween.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/engine.h"
#include "engine/core/log.h"

namespace vt {

namespace {

// The usual out-bounce curve: four parabolic hops of shrinking height that end at exactly 1.
float outBounce(float t) {
  // n is d squared, so the first parabola reaches exactly 1 at t = 1/d. Later hops shift t to
  // their lowest point and add that point's height: 0.75, 0.9375, 0.984375.
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// An overshooting spring that settles on 1; exact at both ends so the final scale is exact.
float outElastic(float t) {
  if (t <= 0) return 0;
  // Without this the formula would end near 1.0005, as the sine is still 0.5 when the decay is
  // 1/1024.
  if (t >= 1) return 1;
  constexpr float period = 0.3f;
  return std::pow(2.0f, -10.0f * t) * std::sin((t - period / 4) * (2 * kPi) / period) + 1.0f;
}

}  // namespace

float ease(Ease curve, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (curve) {
    case Ease::OutBounce: return outBounce(t);
    case Ease::OutElastic: return outElastic(t);
    case Ease::Linear: break;
  }
  return t;
}

Ease easeFromName(std::string_view name) {
  if (name == "linear") return Ease::Linear;
  if (name == "easeOutBounce" || name == "outBounce") return Ease::OutBounce;
  if (name == "easeOutElastic" || name == "outElastic") return Ease::OutElastic;
  logLine("unknown easing '" + std::string(name) + "', using linear");
  return Ease::Linear;
}

ScaleTween& ScaleTween::start(SceneObject& object, const ScaleTweenOptions& options) {
  ScaleTween* tween = object.getComponent<ScaleTween>();
  if (!tween) tween = &object.addComponent<ScaleTween>();
  tween->options_ = options;
  tween->elapsed_ = 0;
  float distance = vt::distance(options.from, options.to);
  // From (0,0,0) to (1,1,1) the distance is about 1.73, so a speed of 2 takes about 0.87 seconds.
  tween->duration_ = options.speed > 0 ? distance / options.speed : 0;
  tween->running_ = true;
  object.transform().setLocalScale(options.from);
  // With a delay the tween keeps running even at zero duration, and update makes the jump once the
  // delay is over.
  if (tween->duration_ <= 0 && options.delay <= 0) {
    object.transform().setLocalScale(options.to);
    tween->running_ = false;
  }
  return *tween;
}

void ScaleTween::update() {
  if (!running_) return;
  Time& time = engine().time();
  elapsed_ += static_cast<float>(options_.ignoreTimeScale ? time.unscaledDeltaTime() : time.deltaTime());
  // With a delay of 0.5 and a duration of 2, an elapsed 1.5 gives 1 second of movement and t =
  // 0.5.
  float moving = elapsed_ - options_.delay;
  if (moving < 0) return;
  float t = duration_ > 0 ? moving / duration_ : 1.0f;
  if (t >= 1) {
    // Writes the target itself rather than an interpolated value, so no rounding is left in the
    // final scale.
    gameObject().transform().setLocalScale(options_.to);
    running_ = false;
    return;
  }
  gameObject().transform().setLocalScale(lerp(options_.from, options_.to, ease(options_.easing, t)));
}

}  // namespace vt
