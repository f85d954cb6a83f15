/*
 * Builds basic meshes in memory and answers questions about the run from its render settings and
 * cameras. The flat shapes go through two helpers that append corners, one normal per face and
 * indices, while the sphere shares vertices between neighbouring faces for smooth shading. Each
 * builder fills a fresh mesh and hands it out as const, so renderers can share it. The queries
 * look at the engine anew on each call and have a fixed answer when the settings or cameras are
 * absent.
 */
#include "engine/visuals/scene_visuals.h"

#include <cmath>

#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "engine/visuals/near_camera_fade.h"

namespace vt {

namespace {

// The corners must go round the face in order, since it is split along the line from a to c. The
// normal comes from a, b and c alone, so d has to lie in their plane for the shading to be right.
void addQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  Vec3 n = cross(b - a, c - a).normalized();
  // Taken before the corners are appended, so the indices below point at this face's own vertices.
  uint32_t base = static_cast<uint32_t>(m.positions.size());
  for (Vec3 p : {a, b, c, d}) {
    m.positions.push_back(p);
    m.normals.push_back(n);
  }
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

void addTriangle(Mesh& m, Vec3 a, Vec3 b, Vec3 c) {
  Vec3 n = cross(b - a, c - a).normalized();
  uint32_t base = static_cast<uint32_t>(m.positions.size());
  for (Vec3 p : {a, b, c}) {
    m.positions.push_back(p);
    m.normals.push_back(n);
  }
  for (uint32_t i : {0u, 1u, 2u}) m.indices.push_back(base + i);
}

}  // namespace

std::shared_ptr<const Mesh> Mesh::box(Vec3 s) {
  auto m = std::make_shared<Mesh>();
  float x = s.x / 2, y = s.y / 2, z = s.z / 2;
  // Counter-clockwise seen from outside, so back faces can be culled.
  addQuad(*m, {-x, -y, z}, {x, -y, z}, {x, y, z}, {-x, y, z});      // +Z
  addQuad(*m, {x, -y, -z}, {-x, -y, -z}, {-x, y, -z}, {x, y, -z});  // -Z
  addQuad(*m, {x, -y, z}, {x, -y, -z}, {x, y, -z}, {x, y, z});      // +X
  addQuad(*m, {-x, -y, -z}, {-x, -y, z}, {-x, y, z}, {-x, y, -z});  // -X
  addQuad(*m, {-x, y, z}, {x, y, z}, {x, y, -z}, {-x, y, -z});      // +Y
  addQuad(*m, {-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {-x, -y, z});  // -Y
  return m;
}

std::shared_ptr<const Mesh> Mesh::wedge(float length, float width, float height) {
  auto m = std::make_shared<Mesh>();
  float x = width / 2, z = length / 2, h = height;
  addQuad(*m, {-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z} );      // bottom, facing down
  addQuad(*m, {-x, 0, -z}, {x, 0, -z}, {x, h, z}, {-x, h, z});       // the slope
  addQuad(*m, {x, 0, z}, {-x, 0, z}, {-x, h, z}, {x, h, z});         // the tall end
  addTriangle(*m, {x, 0, -z}, {x, 0, z}, {x, h, z});                 // +X side
  addTriangle(*m, {-x, 0, z}, {-x, 0, -z}, {-x, h, z});              // -X side
  return m;
}

// Each segment adds one side quad and a triangle on each cap, 10 vertices and 4 triangles in all,
// so 20 segments make 200 vertices and 80 triangles. Fewer than 3 segments would enclose no volume
// and are raised to 3.
std::shared_ptr<const Mesh> Mesh::cylinder(float radius, float width, int segments) {
  auto m = std::make_shared<Mesh>();
  segments = segments < 3 ? 3 : segments;
  float hx = width / 2;
  for (int i = 0; i < segments; ++i) {
    float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
    Vec3 p0{0, std::cos(a0) * radius, std::sin(a0) * radius};
    Vec3 p1{0, std::cos(a1) * radius, std::sin(a1) * radius};
    Vec3 l{-hx, 0, 0}, r{hx, 0, 0};
    addQuad(*m, l + p1, r + p1, r + p0, l + p0);
    // The caps face out along the axis (cross(b - a, c - a) is a triangle's front).
    addTriangle(*m, r, r + p0, r + p1);
    addTriangle(*m, l, l + p1, l + p0);
  }
  return m;
}

// Lays out a grid of rings + 1 rows from the top pole to the bottom one, each of segments + 1
// vertices; 10 rings and 16 segments give 11 * 17 = 187. The last vertex of a row repeats the
// place of the first, so the final segment closes without wrapping its indices.
std::shared_ptr<const Mesh> Mesh::sphere(float radius, int rings, int segments) {
  auto m = std::make_shared<Mesh>();
  rings = rings < 2 ? 2 : rings;
  segments = segments < 3 ? 3 : segments;
  for (int r = 0; r <= rings; ++r) {
    float phi = kPi * r / rings;
    for (int s = 0; s <= segments; ++s) {
      float th = 2 * kPi * s / segments;
      Vec3 n{std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th)};
      m->positions.push_back(n * radius);
      m->normals.push_back(n);
    }
  }
  uint32_t row = static_cast<uint32_t>(segments + 1);
  for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r)
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      // a is a grid vertex and b the one below it: with 16 segments, ring 1 and segment 2 give a =
      // 19 and b = 36. At the poles one of the two triangles has no area, because a whole row
      // shares one point.
      uint32_t a = r * row + s, b = a + row;
      for (uint32_t i : {a, a + 1, b, a + 1, b + 1, b}) m->indices.push_back(i);
    }
  return m;
}

std::shared_ptr<const Mesh> Mesh::fromTriangles(const std::vector<Vec3>& vertices,
                                                const std::vector<uint32_t>& indices) {
  auto m = std::make_shared<Mesh>();
  // Adding to i instead of subtracting from the size keeps an empty list from wrapping round; one
  // or two indices left over at the end are ignored.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // Indices come from level data; one out of range drops its triangle, not the program.
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    addTriangle(*m, vertices[a], vertices[b], vertices[c]);
  }
  return m;
}

const char* qualityName(GraphicsQuality q) {
  switch (q) {
    case GraphicsQuality::Low: return "low";
    case GraphicsQuality::High: return "high";
    // Covers Medium and also a value outside the enum, so the result is never null.
    default: return "medium";
  }
}

// Compares with the names qualityName gives, so writing and reading cannot drift apart. The match
// is exact, including case.
bool parseQuality(const std::string& text, GraphicsQuality& out) {
  for (GraphicsQuality q : {GraphicsQuality::Low, GraphicsQuality::Medium, GraphicsQuality::High})
    if (text == qualityName(q)) {
      out = q;
      return true;
    }
  return false;
}

bool buildsVisuals(const Engine& engine) {
  const RenderSettings* rs = engine.service<RenderSettings>();
  return rs && rs->drawable;
}

// Without settings this answers true while buildsVisuals answers false: nothing is built unasked,
// but work for the picture is skipped only when the settings say so.
bool pictureSeen(const Engine& engine) {
  const RenderSettings* rs = engine.service<RenderSettings>();
  return !rs || rs->seen;
}

GraphicsQuality graphicsQuality(const Engine& engine) {
  const RenderSettings* rs = engine.service<RenderSettings>();
  return rs ? rs->quality : GraphicsQuality::Medium;
}

Camera* activeCamera(const Engine& engine) {
  Camera* best = nullptr;
  // The strict comparison keeps the first of equals: depths 0, 2, 2 pick the second camera.
  for (Camera* c : engine.each<Camera>())
    if (!best || c->depth > best->depth) best = c;
  return best;
}

void registerSceneComponents(ComponentRegistry& registry) {
  registry.add<Camera>().add<MeshRenderer>().add<NearCameraFade>();
}

}  // namespace vt
