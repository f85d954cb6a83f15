/*
 * Renders into a colour and depth renderbuffer pair that is kept between frames and rebuilt only
 * when the requested size changes. A true begin() must be paired with end(), which restores the
 * binding begin() saved; present() can then run on frames without a new drawing. Viewport and
 * clearing are left to the caller.
 */
#include "engine/render/backdrop_target.h"

#include "engine/core/log.h"

namespace vt {

BackdropTarget::~BackdropTarget() { release(); }

// Zeroing the names makes a second call harmless and makes holds() false. The GL context must
// still be current if anything was allocated.
void BackdropTarget::release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

bool BackdropTarget::begin(int width, int height) {
#ifdef __EMSCRIPTEN__
  // WebGL copies into its canvas only from a target of the canvas's exact format: the world is
  // drawn straight into the canvas there.
  failed_ = true;
#endif
  if (failed_ || width <= 0 || height <= 0) return false;
  // Saved before anything is bound, so the failure path below can restore it too.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous_);
  if (!holds(width, height)) {
    release();
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      logLine("no off-screen target for the scene behind the menu: it is drawn into the window");
      glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_));
      release();
      // release() leaves this flag set, so later calls return early instead of allocating and
      // logging every time.
      failed_ = true;
      return false;
    }
    width_ = width;
    height_ = height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return true;
}

void BackdropTarget::end() { glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_)); }

void BackdropTarget::present(int windowWidth, int windowHeight) {
  if (!framebuffer_) return;
  GLint window = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &window);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(window));
  // Only colour is copied, scaled to fit: from 480x270 to 1920x1080, each source pixel spans 4x4.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(window));
}

}  // namespace vt
