#pragma once
// Draws the 3D world: every live MeshRenderer through the active camera, lit by the sun and the
// ambient light of RenderSettings, fogged towards the fog colour, over a sky gradient. Solid
// meshes first, then glass (alpha below 1) back to front. Meshes are uploaded once and kept while
// some renderer still holds them.
//
// Implemented: flat colour materials with a directional light and ambient light worked out per
// vertex, and linear fog by view depth; the sky material as a zenith-horizon-ground gradient on a
// screen grid aligned to whole pixels; emission and the pulse effect. Solid meshes draw near to far.
// Left out: textures on meshes, shadows, per-pixel specular, lights other than the sun.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/gl.h"
#include "engine/scene/scene_visuals.h"

namespace vt {

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool ok() const { return meshProgram_ != 0 && skyProgram_ != 0; }
  void draw(Engine& engine, int width, int height);
  size_t meshesOnGpu() const { return gpu_.size(); }
  int drawCallsLastFrame() const { return drawCalls_; }

 private:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    std::weak_ptr<const Mesh> source;
    uint64_t lastUsed = 0;
  };
  GpuMesh* upload(const std::shared_ptr<const Mesh>& mesh);
  void evictUnused();
  void drawSky(const RenderSettings& rs, Vec3 forward, Vec3 right, Vec3 up, int width, int height);
  void buildSkyGrid(int width, int height);  // for this drawable size

  GLuint meshProgram_ = 0, skyProgram_ = 0, skyVao_ = 0, skyVbo_ = 0, skyIbo_ = 0;
  int skyWidth_ = 0, skyHeight_ = 0;  // the size the sky grid was built for
  std::vector<float> skyClip_;        // the grid's corners, x and y in clip space, row by row
  int skyColumns_ = 0, skyRows_ = 0;
  std::vector<bool> skyFlat_;         // this frame: which corners show only the ground colour
  std::vector<uint16_t> skyIndices_;  // this frame's cells, rebuilt each frame
  GLint uMvp_ = -1, uModel_ = -1, uColor_ = -1, uSunDir_ = -1, uSunColor_ = -1, uAmbient_ = -1,
        uFogColor_ = -1, uFogRange_ = -1, uEye_ = -1, uViewDir_ = -1, uEmission_ = -1;
  GLint uSkyForward_ = -1, uSkyRight_ = -1, uSkyUp_ = -1, uZenith_ = -1, uHorizon_ = -1, uGround_ = -1;
  std::unordered_map<const Mesh*, GpuMesh> gpu_;
  uint64_t frame_ = 0;
  int drawCalls_ = 0;
  bool warnedNoCamera_ = false;
};

// Compiles a vertex and fragment shader pair written for both OpenGL 3.3 and OpenGL ES 3: the
// version line is prepended here. Returns 0 (and logs the compiler's message) on failure.
GLuint buildProgram(const char* vertexBody, const char* fragmentBody, const char* what);

}  // namespace vt
