#pragma once
// An off-screen target with several samples a pixel: the world is drawn into it at the high
// setting and resolved into the window, which smooths the edges of every mesh. The widgets are
// drawn afterwards, straight into the window (their shapes are smoothed by their own renderer).
#include "engine/render/gl.h"

namespace vt {

class MultisampleTarget {
 public:
  MultisampleTarget() = default;
  ~MultisampleTarget();
  MultisampleTarget(const MultisampleTarget&) = delete;
  MultisampleTarget& operator=(const MultisampleTarget&) = delete;

  // Binds the target for a frame of this size (made or remade as needed); false, with the
  // window's framebuffer still bound, when the driver cannot make one.
  bool begin(int width, int height, int samples);
  // Resolves into the framebuffer that was bound at begin().
  void end();

 private:
  void release();
  GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0, samples_ = 0;
  bool failed_ = false;
  GLint previous_ = 0;
};

}  // namespace vt
