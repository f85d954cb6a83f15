/*
 * Smooths a frame's edges by having it drawn into multisampled colour and depth renderbuffers,
 * then resolving the colour into whichever framebuffer was bound before. The caller draws between
 * begin() and end(), and calls end() only when begin() returned true. previous_ carries the outer
 * binding from one to the other, and failed_ makes a refused setup final.
 */
#include "engine/render/multisample_target.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace vt {

MultisampleTarget::~MultisampleTarget() { release(); }

// Zeroing the names makes a second call harmless and tells begin() to build again. The GL context
// that created the objects must be current.
void MultisampleTarget::release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = color_ = depth_ = 0;
}

bool MultisampleTarget::begin(int width, int height, int samples) {
#ifdef __EMSCRIPTEN__
  // WebGL resolves into its canvas only from a target of the canvas's exact format, which the
  // page does not choose; the world is drawn straight into the canvas there.
  failed_ = true;
#endif
  // An empty size skips just this call: failed_ stays as it was, so a later call with a real size
  // can still succeed.
  if (failed_ || width <= 0 || height <= 0) return false;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous_);
  if (!framebuffer_ || width != width_ || height != height_ || samples != samples_) {
    release();
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    samples = std::min(samples, static_cast<int>(most));
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // A single sample smooths nothing, so it counts as failure too. The old binding is restored
    // explicitly because deleting a bound framebuffer leaves 0 bound, which need not be previous_.
    if (samples < 2 || glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      logLine("no multisampled target (" + std::to_string(samples) + " samples): edges are not smoothed");
      glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_));
      release();
      failed_ = true;
      return false;
    }
    width_ = width;
    height_ = height;
    samples_ = samples;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return true;
}

void MultisampleTarget::end() {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previous_));
  // Both rectangles match because a multisampled source cannot be scaled while it is resolved.
  // Depth is not copied, so later drawing cannot test against the world.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // This resets the read binding as well; glReadPixels fails on a multisampled framebuffer.
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_));
}

}  // namespace vt
