#pragma once
// An off-screen picture of the world at a fraction of the window's size, drawn again only every
// few frames and stretched into the window each frame: for a 3D scene behind a menu, where a
// software renderer would otherwise spend most of the menu's frame on it. The widgets are drawn
// afterwards, straight into the window, sharp.
#include "engine/render/gl.h"

namespace vt {

class BackdropTarget {
 public:
  BackdropTarget() = default;
  ~BackdropTarget();
  BackdropTarget(const BackdropTarget&) = delete;
  BackdropTarget& operator=(const BackdropTarget&) = delete;

  // Binds the target, made or remade for this size; false, with the window's framebuffer still
  // bound, when the driver cannot make one.
  bool begin(int width, int height);
  // Binds the framebuffer that was bound at begin() again.
  void end();
  // Stretches the last picture over the window's framebuffer (bound now) of this size.
  void present(int windowWidth, int windowHeight);
  bool holds(int width, int height) const { return framebuffer_ && width == width_ && height == height_; }

 private:
  void release();
  GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  bool failed_ = false;
  GLint previous_ = 0;
};

}  // namespace vt
