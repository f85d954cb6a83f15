#include "engine/render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/mat4.h"

namespace vt {

namespace {

// Desktop GL 3.3 core, or ES 3.0 with its precision lines in a browser (engine/render/gl.h).
constexpr const char* kVersion = VT_GL_VERSION_LINE;

// Everything but the final fog blend is worked out per vertex: the meshes are flat-shaded boxes,
// wedges and low-poly rounds, so per-pixel lighting would look the same and cost far more with a
// software rasteriser, where every fragment instruction counts.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uMvp;
uniform mat4 uModel;
uniform vec4 uColor;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec2 uFogRange;
uniform vec3 uEye;
uniform vec3 uViewDir;
uniform float uEmission;
out vec3 vColor;
out float vFog;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  // Non-uniform scale would skew normals; the world matrices here scale boxes along their own
  // axes, for which the normalised model rotation is close enough for flat shading.
  vec3 n = normalize(mat3(uModel) * aNormal);
  float sun = max(dot(n, -uSunDir), 0.0);
  // A soft sky term from above keeps faces turned away from the sun from going flat.
  float sky = 0.5 + 0.5 * n.y;
  vec3 lit = uColor.rgb * (uAmbient * (0.45 + 0.35 * sky) + uSunColor * sun * 0.75);
  vColor = mix(lit, uColor.rgb, clamp(uEmission, 0.0, 1.0));
  // Fog by depth along the view direction: that is linear across a triangle, so interpolating
  // it from the corners is exact even for the huge ground; only the clamp is left per pixel.
  float depth = dot(world.xyz - uEye, uViewDir);
  vFog = (depth - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001);
  gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

constexpr const char* kMeshFragment = R"(
precision mediump float;
in vec3 vColor;
in float vFog;
uniform highp vec4 uColor;  // highp as in the vertex stage: ES requires the two to match
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  fragColor = vec4(mix(vColor, uFogColor, clamp(vFog, 0.0, 1.0)), uColor.a);
}
)";

// The sky is a grid over the screen whose corners carry the gradient's colour for their view
// direction; the pixels only interpolate. Its lines lie on whole pixels, the columns on the
// 64-pixel tiles and the rows on the 16-pixel blocks that Mesa's software rasteriser works in, so
// only the cells' diagonals cut through blocks: cells that ignore those borders cost it a few
// percent of a frame in blocks shaded twice. Rows as fine as before keep the gradient smooth.
constexpr int kSkyCellWidth = 64, kSkyCellHeight = 32;

constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec2 aClip;
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec3 vColor;
void main() {
  vec3 dir = normalize(uForward + aClip.x * uRight + aClip.y * uUp);
  float h = dir.y;
  // From h = -0.25 down this is the ground colour; drawSky leaves those cells to the clear.
  vColor = h >= 0.0 ? mix(uHorizon, uZenith, pow(h, 0.6)) : mix(uHorizon, uGround, min(-h * 4.0, 1.0));
  gl_Position = vec4(aClip, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(
precision mediump float;
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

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

SceneRenderer::SceneRenderer() {
  meshProgram_ = buildProgram(kMeshVertex, kMeshFragment, "mesh");
  skyProgram_ = buildProgram(kSkyVertex, kSkyFragment, "sky");
  if (meshProgram_) {
    uMvp_ = glGetUniformLocation(meshProgram_, "uMvp");
    uModel_ = glGetUniformLocation(meshProgram_, "uModel");
    uColor_ = glGetUniformLocation(meshProgram_, "uColor");
    uSunDir_ = glGetUniformLocation(meshProgram_, "uSunDir");
    uSunColor_ = glGetUniformLocation(meshProgram_, "uSunColor");
    uAmbient_ = glGetUniformLocation(meshProgram_, "uAmbient");
    uFogColor_ = glGetUniformLocation(meshProgram_, "uFogColor");
    uFogRange_ = glGetUniformLocation(meshProgram_, "uFogRange");
    uEye_ = glGetUniformLocation(meshProgram_, "uEye");
    uViewDir_ = glGetUniformLocation(meshProgram_, "uViewDir");
    uEmission_ = glGetUniformLocation(meshProgram_, "uEmission");
  }
  if (skyProgram_) {
    uSkyForward_ = glGetUniformLocation(skyProgram_, "uForward");
    uSkyRight_ = glGetUniformLocation(skyProgram_, "uRight");
    uSkyUp_ = glGetUniformLocation(skyProgram_, "uUp");
    uZenith_ = glGetUniformLocation(skyProgram_, "uZenith");
    uHorizon_ = glGetUniformLocation(skyProgram_, "uHorizon");
    uGround_ = glGetUniformLocation(skyProgram_, "uGround");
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
  if (meshProgram_) glDeleteProgram(meshProgram_);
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
  std::vector<float> interleaved;
  interleaved.reserve(n * 6);
  for (size_t i = 0; i < n; ++i) {
    const Vec3 &p = mesh->positions[i], &q = mesh->normals[i];
    interleaved.insert(interleaved.end(), {p.x, p.y, p.z, q.x, q.y, q.z});
  }
  std::vector<uint32_t> indices;
  indices.reserve(mesh->indices.size());
  for (uint32_t i : mesh->indices)
    if (i < n) indices.push_back(i);  // a bad index would read past the buffer on the GPU
  indices.resize(indices.size() / 3 * 3);

  GpuMesh g;
  glGenVertexArrays(1, &g.vao);
  glBindVertexArray(g.vao);
  glGenBuffers(1, &g.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
               interleaved.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &g.ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                        reinterpret_cast<const void*>(3 * sizeof(float)));
  glBindVertexArray(0);
  g.count = static_cast<GLsizei>(indices.size());
  g.source = mesh;
  g.lastUsed = frame_;
  return &(gpu_[mesh.get()] = g);
}

void SceneRenderer::evictUnused() {
  // Once a second, drop meshes no renderer drew for a while (a previous scene's track).
  if (frame_ % 60 != 0) return;
  for (auto it = gpu_.begin(); it != gpu_.end();) {
    if (frame_ - it->second.lastUsed > 120 || it->second.source.expired()) {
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
  setRgb(uGround_, rs.skybox.ground);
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

void SceneRenderer::draw(Engine& engine, int width, int height) {
  ++frame_;
  drawCalls_ = 0;
  glViewport(0, 0, width, height);
  if (!ok()) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }

  static const RenderSettings kDefaults{};
  const RenderSettings* found = engine.service<RenderSettings>();
  const RenderSettings& rs = found ? *found : kDefaults;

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

  // The sky first, without the depth test, over a clear in its ground colour: with a software
  // rasteriser a pixel the depth test turns away costs about as much as one it shades, and a sky
  // drawn behind the world, where nothing else was drawn, had every pixel of the window
  // depth-tested. Under callgrind a level's frames take 7% fewer instructions this way, though
  // the world's pixels now shade over sky.
  float ty = std::tan(fov * kDegToRad / 2);
  const Color ground = rs.skybox.ground;
  glClearColor(ground.r, ground.g, ground.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  drawSky(rs, rot.forward(), rot.right() * (ty * aspect), rot.up() * ty, width, height);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The mirrored view turns outward-facing counter-clockwise triangles clockwise on screen.
  glFrontFace(GL_CW);
  glUseProgram(meshProgram_);
  setVec3(uSunDir_, rs.sunDirection.normalized());
  setRgb(uSunColor_, rs.sunColor);
  setRgb(uAmbient_, rs.ambientLight, std::max(rs.ambientIntensity, 0.0f));
  setRgb(uFogColor_, rs.fogColor);
  if (rs.fog) glUniform2f(uFogRange_, rs.fogStart, rs.fogEnd);
  else glUniform2f(uFogRange_, 1e9f, 2e9f);
  setVec3(uEye_, eye);
  setVec3(uViewDir_, rot.forward());

  struct Item {
    const MeshRenderer* renderer;
    GpuMesh* mesh;
    Mat4 model;
    float distance;
  };
  std::vector<Item> solid, glass;
  const float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(engine.time().unscaledTime()) * 5.0f);
  auto drawItem = [&](const Item& it) {
    Mat4 mvp = viewProj * it.model;
    glUniformMatrix4fv(uMvp_, 1, GL_FALSE, mvp.m);
    glUniformMatrix4fv(uModel_, 1, GL_FALSE, it.model.m);
    Color c = it.renderer->color;
    float emission = it.renderer->emission;
    if (it.renderer->effect == VisualEffect::Pulse) emission = std::min(1.0f, emission + 0.6f * pulse);
    glUniform4f(uColor_, c.r, c.g, c.b, c.a);
    glUniform1f(uEmission_, emission);
    glBindVertexArray(it.mesh->vao);
    glDrawElements(GL_TRIANGLES, it.mesh->count, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
  };

  engine.forEachObject([&](SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    const MeshRenderer* r = o.getComponent<MeshRenderer>();
    if (!r || !r->isActiveAndEnabled() || !r->mesh) return;
    GpuMesh* g = upload(r->mesh);
    if (!g) return;
    const Transform& t = o.transform();
    Item it{r, g, Mat4::trs(t.position(), t.rotation(), t.lossyScale()), 0};
    it.distance = (t.position() - eye).lengthSquared();
    (r->color.a < 0.999f ? glass : solid).push_back(it);
  });
  // Solid meshes near to far, so the depth test turns away hidden pixels before they are shaded.
  // An object's distance is a rough key (the ground is one huge box), but a rough order is enough.
  std::sort(solid.begin(), solid.end(), [](const Item& a, const Item& b) { return a.distance < b.distance; });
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
  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  evictUnused();
}

}  // namespace vt
