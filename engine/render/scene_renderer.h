#pragma once
// Draws the 3D world: every live MeshRenderer through the active camera, lit by the sun and the
// ambient light of RenderSettings, fogged towards the fog colour, over a sky gradient. Solid
// meshes first, then glass (alpha below 1) back to front. Meshes are uploaded once and kept while
// some renderer still holds them.
//
// Implemented: colour materials times per-vertex colours (which carry the baked ambient
// occlusion), a directional light and ambient light worked out per vertex at low and medium
// quality and per pixel with a sun highlight at high; linear fog by view depth; the sky material
// as a zenith-horizon-ground gradient with a sun glow on a screen grid aligned to whole pixels;
// emission and the pulse effect; particles as camera-facing quads after the glass.
// At high quality the car and the props cast shadows through a shadow map. Solid meshes draw near
// to far. Left out: textures on meshes, lights other than the sun (the car's soft shadow under it
// is a mesh its game code keeps on the ground, at every setting).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/render/gl.h"
#include "engine/render/backdrop_target.h"
#include "engine/render/mat4.h"
#include "engine/render/multisample_target.h"
#include "engine/visuals/scene_visuals.h"

namespace vt {

class ShadowMap;

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool ok() const { return vertexLit_.id != 0 && skyProgram_ != 0; }
  void draw(Engine& engine, int width, int height);

 public:
  struct Vertex;  // as uploaded

 private:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    GLenum indexType = GL_UNSIGNED_INT;  // or GL_UNSIGNED_SHORT, for meshes of up to 65536 vertices
    std::weak_ptr<const Mesh> source;
    uint64_t lastUsed = 0;
    bool onlyCopy = false;  // the source let go of its vertices: kept until the source is gone
    Vec3 centre{};  // a sphere around the mesh, in its own space, for culling
    float radius = 0;
  };
  struct MeshProgram {
    GLuint id = 0;
    GLint uMvp = -1, uModel = -1, uColor = -1, uSunDir = -1, uSunColor = -1, uAmbient = -1, uFogColor = -1,
          uFogRange = -1, uEye = -1, uViewDir = -1, uEmission = -1, uShine = -1, uShadowMap = -1,
          uShadowMatrix = -1, uShadowOn = -1;
  };
  struct Item {
    const MeshRenderer* renderer;
    GpuMesh* mesh;
    Mat4 model;
    float distance;
    float alpha;  // the colour's, faded near the camera
    Vec3 centre;   // the mesh's sphere in world space
    float radius;
    bool perPixel = false;  // at high: shines, or may lie in a cast shadow
  };
  static MeshProgram buildMeshProgram(bool perPixel);
  void drawWorld(Engine& engine, int width, int height);
  // The frame's uniforms of a mesh program: the sun, the ambient light, the fog and the eye.
  static void useFrameUniforms(const MeshProgram& program, const RenderSettings& rs, Vec3 eye, Vec3 viewDir);
  // The depth pass of the shadow casters; false when there is no shadow map to use.
  bool drawShadowMap(const std::vector<Item>& casters, const RenderSettings& rs, Vec3 focus);
  void drawParticles(Engine& engine, const MeshProgram& program, const Mat4& viewProj, Quat view);
  GpuMesh* upload(const std::shared_ptr<const Mesh>& mesh);
  void evictUnused();
  void drawSky(const RenderSettings& rs, Vec3 forward, Vec3 right, Vec3 up, int width, int height);
  void buildSkyGrid(int width, int height);  // for this drawable size

  MeshProgram vertexLit_, pixelLit_;
  std::unique_ptr<ShadowMap> shadows_;
  MultisampleTarget multisample_;
  BackdropTarget backdrop_;  // the world behind a menu, drawn small and now and then
  uint64_t backdropFrame_ = 0;
  bool software_ = false;  // the GL driver draws on the CPU
  Color ground_{};  // this frame's ground below the horizon
  bool pixelLitFailed_ = false;
  GLuint particleVao_ = 0, particleVbo_ = 0;
  std::vector<Vertex> particleVertices_;
  GLuint skyProgram_ = 0, skyVao_ = 0, skyVbo_ = 0, skyIbo_ = 0;
  int skyWidth_ = 0, skyHeight_ = 0;  // the size the sky grid was built for
  std::vector<float> skyClip_;        // the grid's corners, x and y in clip space, row by row
  int skyColumns_ = 0, skyRows_ = 0;
  std::vector<bool> skyFlat_;         // this frame: which corners show only the ground colour
  std::vector<uint16_t> skyIndices_;  // this frame's cells, rebuilt each frame
  GLint uSkyForward_ = -1, uSkyRight_ = -1, uSkyUp_ = -1, uZenith_ = -1, uHorizon_ = -1, uGround_ = -1, uSkyToSun_ = -1,
        uSkySunColor_ = -1;
  std::unordered_map<const Mesh*, GpuMesh> gpu_;
  uint64_t frame_ = 0;
  bool warnedNoCamera_ = false;
};

// Compiles a vertex and fragment shader pair written for both OpenGL 3.3 and OpenGL ES 3: the
// version line is prepended here. Returns 0 (and logs the compiler's message) on failure.
GLuint buildProgram(const char* vertexBody, const char* fragmentBody, const char* what);

}  // namespace vt
