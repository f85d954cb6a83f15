#pragma once
// Scale tweens: an object's scale moves from one vector to another with an easing curve, a speed
// and an optional delay. The duration follows from the speed (scale units per second) and the
// distance between the two scales, so a bigger jump takes longer at the same speed. Pop-in panels
// use this; a tween that is started again on the same object replaces the one running there.
#include <string_view>

#include "engine/scene/behaviour.h"
#include "engine/core/math.h"

namespace vt {

class SceneObject;

enum class Ease { Linear, OutBounce, OutElastic };

// The eased fraction for a linear fraction t in [0, 1]; t outside is clamped.
float ease(Ease curve, float t);
// Reads "linear", "easeOutBounce"/"outBounce", "easeOutElastic"/"outElastic"; anything else is
// linear, with a log line, so a typo in scene data never stops a page from appearing.
Ease easeFromName(std::string_view name);

struct ScaleTweenOptions {
  Vec3 from{};
  Vec3 to = Vec3::one();
  float speed = 1.0f;   // scale units per second; <= 0 finishes at once
  float delay = 0.0f;   // seconds before the scale starts to move (the object keeps `from`)
  Ease easing = Ease::Linear;
  // Pop-ins of pages must finish while the game is paused (time scale 0), so they may follow
  // real time instead of game time.
  bool ignoreTimeScale = false;
};

class ScaleTween : public Behaviour {
  VT_BEHAVIOUR(ScaleTween)

 public:
  // Starts (or restarts) a scale tween on `object`; the scale jumps to `from` at once.
  static ScaleTween& start(SceneObject& object, const ScaleTweenOptions& options);

  bool running() const { return running_; }
  float duration() const { return duration_; }
  const ScaleTweenOptions& options() const { return options_; }

  void update() override;

 private:
  ScaleTweenOptions options_;
  float elapsed_ = 0;
  float duration_ = 0;
  bool running_ = false;
};

}  // namespace vt
