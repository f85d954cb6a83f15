#include "engine/render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/render/mat4.h"
#include "engine/render/scene_shaders.h"
#include "engine/render/shadow_map.h"
#include "engine/visuals/near_camera_fade.h"
#include "engine/visuals/particles.h"

namespace vt {

namespace {

// Desktop GL 3.3 core, or ES 3.0 with its precision lines in a browser (engine/render/gl.h).
constexpr const char* kVersion = VT_GL_VERSION_LINE;

// The sky grid's lines lie on whole pixels, the columns on the 64-pixel tiles and the rows on the
// 16-pixel blocks that Mesa's software rasteriser works in, so only the cells' diagonals cut
// through blocks: cells that ignore those borders cost it a few percent of a frame in blocks
// shaded twice. Rows as fine as before keep the gradient smooth.
constexpr int kSkyCellWidth = 64, kSkyCellHeight = 32;

}  // namespace

// One vertex as uploaded, 20 bytes: the position, the normal in ten bits a component (the shader
// normalises it again, and a tenth of a degree is more than flat-shaded faces need) and the
// colour in four bytes. With a software renderer every byte of a mesh is held twice, once by the
// game and once by the driver, so a smaller vertex is memory the level does not take.
struct SceneRenderer::Vertex {
  float p[3];
  uint32_t n;
  uint8_t c[4];
};

namespace {

using Vertex = SceneRenderer::Vertex;

constexpr auto toByte = Rgba8::byte;

// A direction as GL_INT_2_10_10_10_REV, made unit length first: x in the low ten bits, then y
// and z, signed.
uint32_t packNormal(Vec3 n) {
  const float length = n.length();
  if (length > 1e-6f) n = n * (1 / length);
  auto part = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 511.0f)) & 0x3ffu; };
  return part(n.x) | part(n.y) << 10 | part(n.z) << 20;
}

void vertexLayout() {
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, n)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, c)));
}

GLuint compile(GLenum type, const char* body, const char* what) {
  GLuint s = glCreateShader(type);
  const char* parts[] = {kVersion, body};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char msg[1024] = {};
    glGetShaderInfoLog(s, sizeof msg, nullptr, msg);
    logError(std::string("shader ") + what + " does not compile: " + msg);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

void setVec3(GLint loc, Vec3 v) { glUniform3f(loc, v.x, v.y, v.z); }
void setRgb(GLint loc, Color c, float k = 1) { glUniform3f(loc, c.r * k, c.g * k, c.b * k); }

}  // namespace

GLuint buildProgram(const char* vertexBody, const char* fragmentBody, const char* what) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertexBody, what);
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentBody, what);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char msg[1024] = {};
    glGetProgramInfoLog(p, sizeof msg, nullptr, msg);
    logError(std::string("shader ") + what + " does not link: " + msg);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

SceneRenderer::MeshProgram SceneRenderer::buildMeshProgram(bool perPixel) {
  MeshProgram m;
  const std::string define = perPixel ? "#define PER_PIXEL\n" : "";
  m.id = buildProgram((define + shaders::kMeshVertex).c_str(), (define + shaders::kMeshFragment).c_str(),
                      perPixel ? "mesh (per pixel)" : "mesh");
  if (!m.id) return m;
  auto at = [&](const char* name) { return glGetUniformLocation(m.id, name); };
  m.uMvp = at("uMvp");
  m.uModel = at("uModel");
  m.uColor = at("uColor");
  m.uSunDir = at("uSunDir");
  m.uSunColor = at("uSunColor");
  m.uAmbient = at("uAmbient");
  m.uFogColor = at("uFogColor");
  m.uFogRange = at("uFogRange");
  m.uEye = at("uEye");
  m.uViewDir = at("uViewDir");
  m.uEmission = at("uEmission");
  m.uShine = at("uShine");
  m.uShadowMap = at("uShadowMap");
  m.uShadowMatrix = at("uShadowMatrix");
  m.uShadowOn = at("uShadowOn");
  return m;
}

SceneRenderer::SceneRenderer() {
  software_ = softwareRenderer();
  vertexLit_ = buildMeshProgram(false);
  skyProgram_ = buildProgram(shaders::kSkyVertex, shaders::kSkyFragment, "sky");
  if (skyProgram_) {
    uSkyForward_ = glGetUniformLocation(skyProgram_, "uForward");
    uSkyRight_ = glGetUniformLocation(skyProgram_, "uRight");
    uSkyUp_ = glGetUniformLocation(skyProgram_, "uUp");
    uZenith_ = glGetUniformLocation(skyProgram_, "uZenith");
    uHorizon_ = glGetUniformLocation(skyProgram_, "uHorizon");
    uGround_ = glGetUniformLocation(skyProgram_, "uGround");
    uSkyToSun_ = glGetUniformLocation(skyProgram_, "uToSun");
    uSkySunColor_ = glGetUniformLocation(skyProgram_, "uSunColor");
  }
}

void SceneRenderer::buildSkyGrid(int width, int height) {
  // Grid lines every cell from the bottom-left corner, the last on the far edge; very large
  // windows get wider cells so the corners fit 16-bit indices.
  auto lines = [](int size, int cell) {
    std::vector<float> at;
    cell *= std::max(1, size / (cell * 250) + 1);
    for (int p = 0; p < size; p += cell) at.push_back(-1 + 2.0f * p / size);
    at.push_back(1);
    return at;
  };
  const std::vector<float> xs = lines(std::max(width, 1), kSkyCellWidth), ys = lines(std::max(height, 1), kSkyCellHeight);
  std::vector<float>& clip = skyClip_;
  clip.clear();
  for (float y : ys)
    for (float x : xs) clip.insert(clip.end(), {x, y});
  skyColumns_ = static_cast<int>(xs.size()) - 1;
  skyRows_ = static_cast<int>(ys.size()) - 1;
  if (!skyVao_) {
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &skyVbo_);
    glGenBuffers(1, &skyIbo_);
  }
  glBindVertexArray(skyVao_);
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(clip.size() * sizeof(float)), clip.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindVertexArray(0);
  skyWidth_ = width;
  skyHeight_ = height;
}

SceneRenderer::~SceneRenderer() {
  for (auto& [key, g] : gpu_) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
  }
  glDeleteVertexArrays(1, &skyVao_);
  glDeleteBuffers(1, &skyVbo_);
  glDeleteBuffers(1, &skyIbo_);
  glDeleteVertexArrays(1, &particleVao_);
  glDeleteBuffers(1, &particleVbo_);
  if (vertexLit_.id) glDeleteProgram(vertexLit_.id);
  if (pixelLit_.id) glDeleteProgram(pixelLit_.id);
  if (skyProgram_) glDeleteProgram(skyProgram_);
}

SceneRenderer::GpuMesh* SceneRenderer::upload(const std::shared_ptr<const Mesh>& mesh) {
  auto it = gpu_.find(mesh.get());
  // A freed mesh's address can be reused by a new one; the weak pointer tells them apart.
  if (it != gpu_.end() && it->second.source.lock() == mesh) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  if (it != gpu_.end()) {
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ibo);
    gpu_.erase(it);
  }
  size_t n = std::min(mesh->positions.size(), mesh->normals.size());
  if (n == 0 || mesh->indices.empty()) return nullptr;
  std::vector<Vertex> vertices(n);
  const bool colored = mesh->colors.size() >= n;
  for (size_t i = 0; i < n; ++i) {
    const Vec3 &p = mesh->positions[i], &q = mesh->normals[i];
    const Rgba8 c = colored ? mesh->colors[i] : Rgba8{};
    vertices[i] = {{p.x, p.y, p.z}, packNormal(q), {c.r, c.g, c.b, c.a}};
  }
  // A triangle with an index past the vertices is left out: it would read past the buffer.
  std::vector<uint32_t> indices;
  indices.reserve(mesh->indices.size());
  for (size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
    const uint32_t* tri = &mesh->indices[t];
    if (tri[0] < n && tri[1] < n && tri[2] < n) indices.insert(indices.end(), tri, tri + 3);
  }
  if (indices.empty()) return nullptr;

  GpuMesh g;
  glGenVertexArrays(1, &g.vao);
  glBindVertexArray(g.vao);
  glGenBuffers(1, &g.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &g.ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  // Two bytes an index where the vertices allow it, which is nearly every mesh.
  if (n <= 0x10000) {
    const std::vector<uint16_t> shorts(indices.begin(), indices.end());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shorts.size() * sizeof(uint16_t)), shorts.data(),
                 GL_STATIC_DRAW);
    g.indexType = GL_UNSIGNED_SHORT;
  } else {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
  }
  vertexLayout();
  glBindVertexArray(0);
  g.count = static_cast<GLsizei>(indices.size());
  Vec3 lo = mesh->positions[0], hi = lo;
  for (size_t i = 0; i < n; ++i) {
    const Vec3 p = mesh->positions[i];
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  g.centre = (lo + hi) * 0.5f;
  g.radius = (hi - lo).length() * 0.5f;
  g.source = mesh;
  g.lastUsed = frame_;
  if (mesh->releasedOnUpload) {
    // Built non-const and handed out as const: the renderer is the one owner allowed this change.
    Mesh& source = const_cast<Mesh&>(*mesh);
    std::vector<Vec3>().swap(source.positions);
    std::vector<Vec3>().swap(source.normals);
    std::vector<uint32_t>().swap(source.indices);
    std::vector<Rgba8>().swap(source.colors);
    g.onlyCopy = true;
  }
  return &(gpu_[mesh.get()] = g);
}

void SceneRenderer::evictUnused() {
  // Once a second, drop meshes no renderer drew for a while (a previous scene's track).
  if (frame_ % 60 != 0) return;
  for (auto it = gpu_.begin(); it != gpu_.end();) {
    const bool idle = frame_ - it->second.lastUsed > 120 && !it->second.onlyCopy;
    if (idle || it->second.source.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = gpu_.erase(it);
    } else {
      ++it;
    }
  }
}

void SceneRenderer::drawSky(const RenderSettings& rs, Vec3 forward, Vec3 right, Vec3 up, int width, int height) {
  if (width != skyWidth_ || height != skyHeight_) buildSkyGrid(width, height);
  glUseProgram(skyProgram_);
  setVec3(uSkyForward_, forward);
  setVec3(uSkyRight_, right);
  setVec3(uSkyUp_, up);
  setRgb(uZenith_, rs.skybox.zenith);
  setRgb(uHorizon_, rs.skybox.horizon);
  setRgb(uGround_, ground_);
  setVec3(uSkyToSun_, (Vec3{} - rs.sunDirection).normalized());
  setRgb(uSkySunColor_, rs.sunColor);
  // Below a quarter of the way down from the horizon the gradient is the flat ground colour,
  // which the clear has already put there: only the cells with a corner above that are drawn.
  // Looking along the road, that leaves a third of the window to the clear. The test has a
  // little margin, so a cell the GPU might find a shade off the ground colour is drawn.
  const int stride = skyColumns_ + 1;
  std::vector<bool>& flat = skyFlat_;
  flat.resize(skyClip_.size() / 2);
  for (size_t v = 0; v < flat.size(); ++v) {
    Vec3 dir = (forward + right * skyClip_[2 * v] + up * skyClip_[2 * v + 1]).normalized();
    flat[v] = dir.y < -0.2501f;  // the shader's ground colour starts at -0.25
  }
  skyIndices_.clear();
  for (int r = 0; r < skyRows_; ++r)
    for (int c = 0; c < skyColumns_; ++c) {
      auto at = [stride](int row, int col) { return static_cast<uint16_t>(row * stride + col); };
      if (flat[at(r, c)] && flat[at(r, c + 1)] && flat[at(r + 1, c)] && flat[at(r + 1, c + 1)]) continue;
      skyIndices_.insert(skyIndices_.end(), {at(r, c), at(r, c + 1), at(r + 1, c + 1), at(r, c), at(r + 1, c + 1), at(r + 1, c)});
    }
  if (skyIndices_.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(skyVao_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(skyIndices_.size() * sizeof(uint16_t)),
               skyIndices_.data(), GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(skyIndices_.size()), GL_UNSIGNED_SHORT, nullptr);
}

namespace {

// One particle's triangles: a soft puff (a fan whose rim is clear), a streak along its flight or
// a tumbling flake. The colour's alpha fades in over the first tenth of its life and out after.
void appendParticle(const Particle& p, ParticleLook look, Vec3 right, Vec3 up, Vec3 facing, std::vector<Vertex>& out) {
  const float t = std::clamp(p.age / std::max(p.life, 1e-3f), 0.0f, 1.0f);
  const float alpha = p.color.a * std::min(1.0f, t * 10) * (1 - t);
  auto vertex = [&](Vec3 at, float shade, float a) {
    return Vertex{{at.x, at.y, at.z},
                  packNormal(facing),
                  {toByte(p.color.r * shade), toByte(p.color.g * shade), toByte(p.color.b * shade), toByte(a)}};
  };
  const float half = p.size * 0.5f;
  switch (look) {
    case ParticleLook::Streak: {
      // From where it was a moment ago to where it is: a spark reads as a flying line.
      Vec3 along = p.velocity * 0.035f;
      along = along - facing * dot(along, facing);
      if (along.lengthSquared() < half * half) along = up * half;
      const Vec3 side = cross(along.normalized(), facing).normalized() * (half * 0.35f);
      const Vec3 tail = p.position - along, head = p.position + along * 0.3f;
      const Vertex a = vertex(tail - side, 0.8f, 0), b = vertex(tail + side, 0.8f, 0), c = vertex(head + side, 1, alpha),
                   d = vertex(head - side, 1, alpha);
      for (const Vertex& v : {a, b, c, a, c, d}) out.push_back(v);
      break;
    }
    case ParticleLook::Flake: {
      // A square of paper turning about its own axis: it thins and catches the light as it turns.
      const float spin = p.age * (6 + 4 * std::fmod(p.life * 97.0f, 1.0f)) + p.life * 40;
      const float c = std::cos(spin), s = std::sin(spin);
      const Vec3 a = (right * c + facing * s) * half, b = (up * std::cos(spin * 0.6f) + right * std::sin(spin * 0.6f) * 0.3f) * half;
      const float shade = 0.6f + 0.4f * std::abs(c);
      const Vertex v0 = vertex(p.position - a - b, shade, alpha), v1 = vertex(p.position + a - b, shade, alpha),
                   v2 = vertex(p.position + a + b, shade, alpha), v3 = vertex(p.position - a + b, shade, alpha);
      for (const Vertex& v : {v0, v1, v2, v0, v2, v3}) out.push_back(v);
      break;
    }
    case ParticleLook::Puff:
    default: {
      // Lit from above: the upper rim a little brighter, the lower one darker, the middle opaque.
      constexpr int kSides = 8;
      const Vertex centre = vertex(p.position, 1, alpha);
      Vertex rim[kSides];
      for (int k = 0; k < kSides; ++k) {
        const float a = 2 * kPi * k / kSides, c = std::cos(a), s = std::sin(a);
        rim[k] = vertex(p.position + right * (c * half) + up * (s * half), 0.86f + 0.16f * s, 0);
      }
      for (int k = 0; k < kSides; ++k) {
        out.push_back(centre);
        out.push_back(rim[k]);
        out.push_back(rim[(k + 1) % kSides]);
      }
      break;
    }
  }
}

void appendParticles(const ParticleSystem& ps, Vec3 right, Vec3 up, Vec3 facing, std::vector<Vertex>& out) {
  for (const Particle& p : ps.particles()) appendParticle(p, ps.look, right, up, facing, out);
}

}  // namespace

void SceneRenderer::drawParticles(Engine& engine, const MeshProgram& program, const Mat4& viewProj, Quat view) {
  particleVertices_.clear();
  std::vector<Vertex> glowing;
  const Vec3 right = view.right(), up = view.up(), facing = Vec3{} - view.forward();
  for (const ParticleSystem* ps : engine.each<ParticleSystem>()) {
    std::vector<Vertex>& out = ps->additive ? glowing : particleVertices_;
    appendParticles(*ps, right, up, facing, out);
  }
  if (particleVertices_.empty() && glowing.empty()) return;
  const size_t plain = particleVertices_.size();
  particleVertices_.insert(particleVertices_.end(), glowing.begin(), glowing.end());
  if (!particleVao_) {
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    vertexLayout();
  }
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleVertices_.size() * sizeof(Vertex)),
               particleVertices_.data(), GL_STREAM_DRAW);
  const Mat4 identity = Mat4::trs({}, {}, Vec3::one());
  glUniformMatrix4fv(program.uMvp, 1, GL_FALSE, viewProj.m);
  glUniformMatrix4fv(program.uModel, 1, GL_FALSE, identity.m);
  glUniform4f(program.uColor, 1, 1, 1, 1);
  glUniform1f(program.uEmission, 0.6f);
  glUniform1f(program.uShine, 0);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  if (plain) glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(plain));
  if (!glowing.empty()) {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDrawArrays(GL_TRIANGLES, static_cast<GLsizei>(plain), static_cast<GLsizei>(glowing.size()));
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
}

bool SceneRenderer::drawShadowMap(const std::vector<Item>& casters, const RenderSettings& rs, Vec3 focus) {
  if (!shadows_) {
    shadows_ = std::make_unique<ShadowMap>();
    if (!shadows_->ok()) logLine("no shadow map at the high setting: the car keeps its soft shadow only");
  }
  if (!shadows_->ok()) return false;
  constexpr float kHalfSize = 30;
  shadows_->begin(focus, rs.sunDirection, kHalfSize);
  // Only casters whose sphere reaches the square the map covers: the rest would be transformed,
  // clipped away and binned for nothing, every frame, by a software renderer.
  for (const Item& it : casters)
    if (shadows_->reaches(it.centre, it.radius)) shadows_->draw(it.mesh->vao, it.mesh->count, it.mesh->indexType, it.model);
  shadows_->end();
  glEnable(GL_CULL_FACE);
  return true;
}

void SceneRenderer::draw(Engine& engine, int width, int height) {
  // Behind a menu the world may be drawn smaller and not every frame (RenderSettings), and the
  // last picture stretched into the window in between.
  const RenderSettings* settings = engine.service<RenderSettings>();
  const float scale = settings ? std::clamp(settings->sceneScale, 0.25f, 1.0f) : 1.0f;
  const int every = settings ? std::clamp(settings->sceneEvery, 1, 8) : 1;
  if (ok() && (scale < 1 || every > 1)) {
    const int w = std::max(1, static_cast<int>(std::lround(width * scale))), h = std::max(1, static_cast<int>(std::lround(height * scale)));
    if (++backdropFrame_ % every == 0 || !backdrop_.holds(w, h)) {
      if (backdrop_.begin(w, h)) {
        drawWorld(engine, w, h);
        backdrop_.end();
      } else {
        drawWorld(engine, width, height);
        return;
      }
    }
    glViewport(0, 0, width, height);
    backdrop_.present(width, height);
    return;
  }
  drawWorld(engine, width, height);
}

void SceneRenderer::useFrameUniforms(const MeshProgram& program, const RenderSettings& rs, Vec3 eye, Vec3 viewDir) {
  glUseProgram(program.id);
  setVec3(program.uSunDir, rs.sunDirection.normalized());
  setRgb(program.uSunColor, rs.sunColor);
  setRgb(program.uAmbient, rs.ambientLight, std::max(rs.ambientIntensity, 0.0f));
  setRgb(program.uFogColor, rs.fogColor);
  if (rs.fog) glUniform2f(program.uFogRange, rs.fogStart, rs.fogEnd);
  else glUniform2f(program.uFogRange, 1e9f, 2e9f);
  setVec3(program.uEye, eye);
  setVec3(program.uViewDir, viewDir);
}

void SceneRenderer::drawWorld(Engine& engine, int width, int height) {
  ++frame_;
  glViewport(0, 0, width, height);
  if (!ok()) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }

  static const RenderSettings kDefaults{};
  const RenderSettings* found = engine.service<RenderSettings>();
  const RenderSettings& rs = found ? *found : kDefaults;
  // The per-pixel program is compiled the first time the high setting asks for it; should it
  // fail, the vertex-lit one draws.
  if (rs.quality == GraphicsQuality::High && !pixelLit_.id && !pixelLitFailed_) {
    pixelLit_ = buildMeshProgram(true);
    pixelLitFailed_ = !pixelLit_.id;
  }
  const MeshProgram& program = rs.quality == GraphicsQuality::High && pixelLit_.id ? pixelLit_ : vertexLit_;
  // At high quality on a graphics card the world is drawn with four samples a pixel and resolved
  // into the window. A software renderer pays for every sample: level 20 at 1280x720 on two
  // cores fell from about 60 to 27 frames a second, so it draws without.
  const bool multisampled = rs.quality == GraphicsQuality::High && !software_ && multisample_.begin(width, height, 4);

  Vec3 eye{0, 8, -18};
  Quat rot = Quat::lookRotation(Vec3{0, 0, 0} - eye);
  float fov = 60, nearPlane = 0.3f, farPlane = 2000;
  if (Camera* cam = activeCamera(engine)) {
    eye = cam->gameObject().transform().position();
    rot = cam->gameObject().transform().rotation();
    fov = std::clamp(cam->fieldOfView, 1.0f, 170.0f);
    nearPlane = std::max(cam->nearPlane, 0.01f);
    farPlane = std::max(cam->farPlane, nearPlane * 2);
    warnedNoCamera_ = false;
  } else if (!warnedNoCamera_) {
    logLine("no active camera: drawing from a default view");
    warnedNoCamera_ = true;
  }
  float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
  Mat4 viewProj = Mat4::perspective(fov, aspect, nearPlane, farPlane) * Mat4::view(eye, rot);

  std::vector<Item> solid, glass, casters;
  // The view's six planes (a, b, c, d with a x + b y + c z + d >= 0 inside), from the matrix's rows.
  float planes[6][4];
  for (int i = 0; i < 3; ++i)
    for (int side = 0; side < 2; ++side) {
      float* p = planes[i * 2 + side];
      const float sign = side == 0 ? 1.0f : -1.0f;
      for (int c = 0; c < 4; ++c) p[c] = viewProj.at(3, c) + sign * viewProj.at(i, c);
      const float l = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
      for (int c = 0; c < 4; ++c) p[c] /= std::max(l, 1e-6f);
    }
  // Whether a mesh's sphere lies wholly outside the view: the software rasteriser would transform
  // and bin every vertex of it for nothing.
  auto outside = [&](Vec3 c, float r) {
    for (const auto& p : planes)
      if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -r) return true;
    return false;
  };
  const float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(engine.time().unscaledTime()) * 5.0f);
  // At high, what neither shines nor may lie in a cast shadow is lit per vertex: on flat-shaded
  // faces that is the same light, and a software renderer shades far fewer instructions a pixel.
  const MeshProgram* bound = &program;
  auto drawItem = [&](const Item& it) {
    const MeshProgram& use = it.perPixel ? program : vertexLit_;
    if (&use != bound) {
      glUseProgram(use.id);
      bound = &use;
    }
    Mat4 mvp = viewProj * it.model;
    glUniformMatrix4fv(use.uMvp, 1, GL_FALSE, mvp.m);
    glUniformMatrix4fv(use.uModel, 1, GL_FALSE, it.model.m);
    Color c = it.renderer->color;
    float emission = it.renderer->emission;
    if (it.renderer->effect == VisualEffect::Pulse) emission = std::min(1.0f, emission + 0.6f * pulse);
    glUniform4f(use.uColor, c.r, c.g, c.b, it.alpha);
    glUniform1f(use.uEmission, emission);
    glUniform1f(use.uShine, it.renderer->shine);
    glBindVertexArray(it.mesh->vao);
    glDrawElements(GL_TRIANGLES, it.mesh->count, it.mesh->indexType, nullptr);
  };

  // The floor below the horizon: a live GroundPlane's colour, or the sky's own.
  ground_ = rs.skybox.ground;
  for (const GroundPlane* plane : engine.each<GroundPlane>()) ground_ = plane->color;
  for (const MeshRenderer* r : engine.each<MeshRenderer>()) {
    if (!r->mesh) continue;
    GpuMesh* g = upload(r->mesh);
    if (!g) continue;
    const SceneObject& o = r->gameObject();
    const Transform& t = o.transform();
    const Vec3 scale = t.lossyScale();
    const Vec3 at = r->aroundEye ? Vec3{eye.x, t.position().y, eye.z} : t.position();
    Item it{r, g, Mat4::trs(at, t.rotation(), scale), 0, r->color.a, {}, 0};
    const Vec3 m = g->centre;
    it.centre = {it.model.at(0, 0) * m.x + it.model.at(0, 1) * m.y + it.model.at(0, 2) * m.z + it.model.at(0, 3),
                 it.model.at(1, 0) * m.x + it.model.at(1, 1) * m.y + it.model.at(1, 2) * m.z + it.model.at(1, 3),
                 it.model.at(2, 0) * m.x + it.model.at(2, 1) * m.y + it.model.at(2, 2) * m.z + it.model.at(2, 3)};
    it.radius = g->radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    // Around the eye, it is as far as its own rim: drawn after what stands in front of it.
    it.distance = r->aroundEye ? g->radius * g->radius : (at - eye).lengthSquared();
    if (const NearCameraFade* fade = r->nearFade.get()) {
      it.alpha *= fade->alphaFrom(eye);
      if (it.alpha <= 0.002f) continue;
    }
    const bool solidItem = it.alpha >= 0.999f;
    if (r->drawDistance > 0) {
      const float reach = r->drawDistance + it.radius;
      if (it.distance > reach * reach) continue;
    }
    // A caster out of view may still throw its shadow into it.
    if (solidItem && r->castsShadow && rs.quality == GraphicsQuality::High) casters.push_back(it);
    if (outside(it.centre, it.radius)) continue;
    (solidItem ? solid : glass).push_back(it);
  }
  // Solid meshes near to far, so the depth test turns away hidden pixels before they are shaded.
  // An object's distance is a rough key (the sea is one huge mesh), but a rough order is enough.
  std::sort(solid.begin(), solid.end(), [](const Item& a, const Item& b) { return a.distance < b.distance; });
  // The shadow casters go into the sun's map before anything is drawn into the window: with a
  // software renderer, switching targets in the middle of a frame sends what was drawn so far
  // to the rasteriser and makes the rest of the frame read the window's pixels back in.
  const bool shadowsOn = &program == &pixelLit_ && drawShadowMap(casters, rs, eye + rot.forward() * 18.0f);

  // The sky first, without the depth test, over a clear in its ground colour: with a software
  // rasteriser a pixel the depth test turns away costs about as much as one it shades, and a sky
  // drawn behind the world, where nothing else was drawn, had every pixel of the window
  // depth-tested. Under callgrind a level's frames take 7% fewer instructions this way, though
  // the world's pixels now shade over sky.
  float ty = std::tan(fov * kDegToRad / 2);
  glClearColor(ground_.r, ground_.g, ground_.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  drawSky(rs, rot.forward(), rot.right() * (ty * aspect), rot.up() * ty, width, height);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The mirrored view turns outward-facing counter-clockwise triangles clockwise on screen.
  glFrontFace(GL_CW);
  if (&program == &pixelLit_) useFrameUniforms(vertexLit_, rs, eye, rot.forward());
  useFrameUniforms(program, rs, eye, rot.forward());

  if (&program == &pixelLit_) {
    glUniform1f(program.uShadowOn, shadowsOn ? 1.0f : 0.0f);
    if (shadowsOn) {
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, shadows_->texture());
      glActiveTexture(GL_TEXTURE0);
      glUniform1i(program.uShadowMap, 1);
      glUniformMatrix4fv(program.uShadowMatrix, 1, GL_FALSE, shadows_->worldToTexture().m);
    }
    for (std::vector<Item>* list : {&solid, &glass})
      for (Item& it : *list) it.perPixel = it.renderer->shine > 0 || (shadowsOn && shadows_->reaches(it.centre, it.radius));
    // Those lit per pixel first, near to far as before: they are the near ones.
    std::stable_partition(solid.begin(), solid.end(), [](const Item& it) { return it.perPixel; });
  }
  for (const Item& it : solid) drawItem(it);

  if (!glass.empty()) {
    std::sort(glass.begin(), glass.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Item& it : glass) drawItem(it);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  if (rs.quality != GraphicsQuality::Low) {
    if (bound != &program) glUseProgram(program.id);
    drawParticles(engine, program, viewProj, rot);
  }
  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  if (multisampled) multisample_.end();
  evictUnused();
}

}  // namespace vt
