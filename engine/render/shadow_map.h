#pragma once
// The sun's shadow map, for the high quality setting: the meshes that cast shadows (the props,
// `MeshRenderer::castsShadow`) are drawn into a depth texture from the sun's
// direction over a square around the point the camera looks at; the per-pixel mesh shader then
// darkens the sunlight where that texture says something is nearer the sun. Outside the square
// everything is lit (the car's own soft shadow patch is drawn at every setting, and is its only
// shadow).
#include "engine/render/gl.h"
#include "engine/render/mat4.h"

namespace vt {

class ShadowMap {
 public:
  ShadowMap();
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  bool ok() const { return program_ != 0 && framebuffer_ != 0; }
  // Starts the depth pass for a square of `halfSize` metres around `focus`.
  void begin(Vec3 focus, Vec3 sunDirection, float halfSize);
  void draw(GLuint vao, GLsizei count, GLenum indexType, const Mat4& model);
  // Ends the depth pass and puts back the framebuffer and viewport that were bound.
  void end();
  // Whether a sphere in world space reaches the square the map covers (as last begun).
  bool reaches(Vec3 centre, float radius) const;
  // From world space to the texture's [0, 1] coordinates and depth.
  const Mat4& worldToTexture() const { return worldToTexture_; }
  GLuint texture() const { return texture_; }

 private:
  static constexpr int kSize = 1024;
  GLuint program_ = 0, framebuffer_ = 0, texture_ = 0;
  GLint uMvp_ = -1;
  GLint previousFramebuffer_ = 0, previousViewport_[4] = {};
  Mat4 lightViewProj_, worldToTexture_;
  float halfSize_ = 1;
};

}  // namespace vt
