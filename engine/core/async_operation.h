#pragma once
// A background scene load. It completes at the end of a frame at least one frame after it was
// asked for; while `allowSceneActivation` is false it holds at progress 0.9, as a real loader
// holds a finished load until it may replace the scene.
#include <cstdint>
#include <string>

namespace vt {

class AsyncOperation {
 public:
  explicit AsyncOperation(std::string scene, uint64_t requestFrame, bool known)
      : scene_(std::move(scene)), requestFrame_(requestFrame), failed_(!known), done_(!known) {}

  bool allowSceneActivation = true;

  bool isDone() const { return done_; }
  bool failed() const { return failed_; }  // an unknown scene: done at once, nothing changed
  float progress() const { return done_ ? 1.0f : progress_; }
  const std::string& scene() const { return scene_; }

  // Nobody will let this held load in any more: the scene manager drops it at the end of the
  // frame, and it no longer counts as a scene on its way.
  void abandon() { abandoned_ = true; }
  bool abandoned() const { return abandoned_; }

 private:
  friend class SceneManager;
  std::string scene_;
  uint64_t requestFrame_;
  bool failed_;
  bool done_;
  bool abandoned_ = false;
  float progress_ = 0;
};

}  // namespace vt
