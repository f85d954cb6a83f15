/*
 * Draws shadow casters as depth alone, seen from the sun, and supplies the matrix with which the
 * mesh shader looks that depth up. A pass runs begin(), then the draw() calls, then end(). The
 * light matrices come from begin(), so draw() and reaches() follow its latest call. If setup
 * fails, ok() is false and no pass should be run.
 */
#include "engine/render/shadow_map.h"

#include "engine/core/log.h"
#include "engine/render/scene_renderer.h"

namespace vt {

namespace {

constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uMvp;
void main() { gl_Position = uMvp * vec4(aPosition, 1.0); }
)";

constexpr const char* kDepthFragment = R"(
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

}  // namespace

ShadowMap::ShadowMap() {
  program_ = buildProgram(kDepthVertex, kDepthFragment, "shadow depth");
  if (!program_) return;
  uMvp_ = glGetUniformLocation(program_, "uMvp");
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // Compared in the sampler, filtered: four taps blended, so shadow edges are soft.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A lookup gives 1 (lit) where the compared depth is no farther than the stored one, and 0 where
  // something is nearer the sun.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  // Depth is the only attachment; desktop GL 3.3 can report the framebuffer incomplete unless
  // colour output and reads are off.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);  // the plural form: ES 3 (WebGL 2) has no glDrawBuffer
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (!complete) {
    logLine("shadow map framebuffer incomplete: drawing without cast shadows");
    glDeleteFramebuffers(1, &framebuffer_);
    // Zero makes ok() false; the texture and program stay for the destructor to free.
    framebuffer_ = 0;
  }
}

ShadowMap::~ShadowMap() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_) glDeleteTextures(1, &texture_);
  if (program_) glDeleteProgram(program_);
}

void ShadowMap::begin(Vec3 focus, Vec3 sunDirection, float halfSize) {
  // With the sun within about 8 degrees of vertical, up is nearly parallel to the light, so
  // forward orients the view instead.
  const Vec3 toSun = (Vec3{} - sunDirection).normalized();
  const float reach = 150;
  halfSize_ = halfSize;
  // Snapped to whole texels, so the shadows do not shimmer as the camera moves.
  const Quat light = Quat::lookRotation(sunDirection.normalized(), std::abs(toSun.y) > 0.99f ? Vec3::forward() : Vec3::up());
  // For halfSize 40 a texel is 0.078125 m; a focus at 10.03 along r moves by -0.03 to 10.0, which
  // is 128 texels.
  const float texel = 2 * halfSize / kSize;
  const Vec3 r = light.right(), u = light.up();
  const float sx = std::floor(dot(focus, r) / texel) * texel - dot(focus, r);
  const float sy = std::floor(dot(focus, u) / texel) * texel - dot(focus, u);
  const Vec3 snapped = focus + r * sx + u * sy;
  lightViewProj_ = Mat4::orthographic(-halfSize, halfSize, -halfSize, halfSize, 1, 2 * reach) *
                   Mat4::view(snapped + toSun * reach, light);
  // Takes clip space -1..1 to 0..1; the untouched entries rely on a default Mat4 being the
  // identity.
  Mat4 bias;
  for (int i = 0; i < 3; ++i) {
    bias.at(i, i) = 0.5f;
    bias.at(i, 3) = 0.5f;
  }
  worldToTexture_ = bias * lightViewProj_;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer_);
  glGetIntegerv(GL_VIEWPORT, previousViewport_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, kSize, kSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth away from the sun, more on slanted faces, so lit surfaces do not
  // shadow themselves.
  glPolygonOffset(2.0f, 4.0f);
  glUseProgram(program_);
}

void ShadowMap::draw(GLuint vao, GLsizei count, GLenum indexType, const Mat4& model) {
  const Mat4 mvp = lightViewProj_ * model;
  glUniformMatrix4fv(uMvp_, 1, GL_FALSE, mvp.m);
  glBindVertexArray(vao);
  glDrawElements(GL_TRIANGLES, count, indexType, nullptr);
}

bool ShadowMap::reaches(Vec3 c, float radius) const {
  const Mat4& m = worldToTexture_;
  // The square's width maps to 1, so with halfSize 40 a radius of 4 gives 0.05, and u passes from
  // -0.05 to 1.05. Depth is not tested.
  const float margin = radius / (2 * halfSize_);
  const float u = m.at(0, 0) * c.x + m.at(0, 1) * c.y + m.at(0, 2) * c.z + m.at(0, 3);
  const float v = m.at(1, 0) * c.x + m.at(1, 1) * c.y + m.at(1, 2) * c.z + m.at(1, 3);
  return u >= -margin && u <= 1 + margin && v >= -margin && v <= 1 + margin;
}

void ShadowMap::end() {
  // Depth test, culling and program stay as begin() set them, so the next pass must set what it
  // needs.
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
  glViewport(previousViewport_[0], previousViewport_[1], previousViewport_[2], previousViewport_[3]);
}

}  // namespace vt
