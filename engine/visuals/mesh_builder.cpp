/*
 * Builds a triangle mesh out of simple solids, one flat face at a time. The shape methods work out
 * corners in local space and hand them to quad or triangle, which find one normal for the face and
 * send each corner through addVertex, where shading, rotation and offset are applied. Faces share
 * no vertices, so edges stay hard, and corner order decides which side is the front. build hands
 * over the finished mesh and leaves an empty one for the next shapes.
 */
#include "engine/visuals/mesh_builder.h"

#include <algorithm>
#include <cmath>

namespace vt {

void MeshBuilder::addVertex(Vec3 local, Vec3 normal) {
  float shade = 1;
  // Darkens toward aoY_ by local height, before rotation_ and offset_. With aoY_ 0, aoHeight_ 1
  // and aoStrength_ 0.4, a point at y 0.25 gets t 0.75 and shade 0.7; below aoY_ the clamp holds t
  // at 1.
  if (aoStrength_ > 0 && local.y < aoY_ + aoHeight_) {
    float t = std::clamp((aoY_ + aoHeight_ - local.y) / std::max(aoHeight_, 1e-3f), 0.0f, 1.0f);
    shade = 1 - aoStrength_ * t;
  }
  mesh_->positions.push_back(offset_ + rotation_ * local);
  mesh_->normals.push_back(rotation_ * normal);
  mesh_->colors.push_back(Rgba8::from({color_.r * shade, color_.g * shade, color_.b * shade, color_.a}));
}

void MeshBuilder::triangle(Vec3 a, Vec3 b, Vec3 c) {
  Vec3 n = cross(b - a, c - a).normalized();
  // Taken before the corners are added, so the indices point at this face's own vertices.
  uint32_t base = static_cast<uint32_t>(mesh_->positions.size());
  for (Vec3 p : {a, b, c}) addVertex(p, n);
  for (uint32_t i : {0u, 1u, 2u}) mesh_->indices.push_back(base + i);
}

void MeshBuilder::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  Vec3 n = cross(b - a, c - a);
  // When the first three corners span no area, as where a cone's side has both top corners at the
  // tip, the other half of the quad supplies the normal.
  if (n.lengthSquared() < 1e-12f) n = cross(c - a, d - a);
  n = n.normalized();
  uint32_t base = static_cast<uint32_t>(mesh_->positions.size());
  for (Vec3 p : {a, b, c, d}) addVertex(p, n);
  // Split along a to c, so the corners must go round the face in order; both halves share one
  // normal even if the quad is slightly bent.
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh_->indices.push_back(base + i);
}

void MeshBuilder::box(Vec3 c, Vec3 s, Quat r) {
  Vec3 h = s * 0.5f;
  auto p = [&](float x, float y, float z) { return c + r * Vec3{x * h.x, y * h.y, z * h.z}; };
  quad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1));      // +Z
  quad(p(1, -1, -1), p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1));  // -Z
  quad(p(1, -1, 1), p(1, -1, -1), p(1, 1, -1), p(1, 1, 1));      // +X
  quad(p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1));  // -X
  quad(p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), p(-1, 1, -1));      // +Y
  quad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1));  // -Y
}

// Unlike box it takes no rotation and leaves the underside open, saving a face where the bottom
// can't be seen.
void MeshBuilder::block(Vec3 c, Vec3 s) {
  Vec3 h = s * 0.5f;
  auto p = [&](float x, float y, float z) { return c + Vec3{x * h.x, y * h.y, z * h.z}; };
  quad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1));      // +Z
  quad(p(1, -1, -1), p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1));  // -Z
  quad(p(1, -1, 1), p(1, -1, -1), p(1, 1, -1), p(1, 1, 1));      // +X
  quad(p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1));  // -X
  quad(p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), p(-1, 1, -1));      // +Y
}

void MeshBuilder::extrudeX(const std::vector<ProfilePoint>& outline, float x0, float x1) {
  extrudeX(outline, x0, x1, {});
}

// With x0 below x1, the outline must run counterclockwise seen with z to the right and y up, or
// the faces point inward. The ends fan out from point 0, so it must see the whole outline.
void MeshBuilder::extrudeX(const std::vector<ProfilePoint>& o, float x0, float x1,
                           const std::vector<Color>& edgeColors) {
  const size_t n = o.size();
  if (n < 3) return;
  const Color own = color_;
  auto at = [&](size_t i, float x) { return Vec3{x, o[i % n].y, o[i % n].z}; };
  // The end faces as fans (a triangle's front is where cross(b - a, c - a) points).
  for (size_t i = 1; i + 1 < n; ++i) {
    triangle(at(0, x1), at(i + 1, x1), at(i, x1));
    triangle(at(0, x0), at(i, x0), at(i + 1, x0));
  }
  for (size_t i = 0; i < n; ++i) {
    // Edge i runs from point i to the next; edges beyond the end of edgeColors keep the builder's
    // own colour, as the ends do.
    color_ = i < edgeColors.size() ? edgeColors[i] : own;
    quad(at(i, x0), at(i, x1), at(i + 1, x1), at(i + 1, x0));
  }
  color_ = own;
}

void MeshBuilder::cylinderX(Vec3 c, float radius, float width, int segments) {
  segments = std::max(segments, 3);
  const float hx = width / 2;
  for (int i = 0; i < segments; ++i) {
    float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
    Vec3 p0{0, std::cos(a0) * radius, std::sin(a0) * radius};
    Vec3 p1{0, std::cos(a1) * radius, std::sin(a1) * radius};
    Vec3 l = c + Vec3{-hx, 0, 0}, r = c + Vec3{hx, 0, 0};
    quad(l + p1, r + p1, r + p0, l + p0);
    // The caps face out along the axis (cross(b - a, c - a) is a triangle's front).
    triangle(r, r + p0, r + p1);
    triangle(l, l + p1, l + p0);
  }
}

void MeshBuilder::cylinderY(Vec3 base, float radius, float topRadius, float height, int segments, bool bottomCap) {
  // The limit comes before the floor of three: 12 segments with maxSides_ 8 give 8, with maxSides_
  // 2 they give 3. Zero means no limit.
  if (maxSides_ > 0) segments = std::min(segments, maxSides_);
  segments = std::max(segments, 3);
  Vec3 top = base + Vec3{0, height, 0};
  for (int i = 0; i < segments; ++i) {
    float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
    Vec3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
    quad(base + d0 * radius, top + d0 * topRadius, top + d1 * topRadius, base + d1 * radius);
    // A cone's tip has no area to cap.
    if (topRadius > 1e-4f) triangle(top, top + d1 * topRadius, top + d0 * topRadius);
    if (bottomCap) triangle(base, base + d0 * radius, base + d1 * radius);
  }
}

// Joins point i of each ring to point i of the next, so rings of unequal size, or fewer than three
// points, add nothing. edgeColor gets the section and the edge; the caps use the builder's own
// colour.
void MeshBuilder::loft(const std::vector<std::vector<Vec3>>& rings,
                       const std::function<Color(size_t, size_t)>& edgeColor, bool capFirst, bool capLast) {
  if (rings.size() < 2) return;
  const size_t n = rings[0].size();
  if (n < 3) return;
  for (const auto& r : rings)
    if (r.size() != n) return;
  auto centreOf = [n](const std::vector<Vec3>& r) {
    Vec3 c{};
    for (Vec3 p : r) c += p;
    return c * (1.0f / static_cast<float>(n));
  };
  std::vector<Vec3> centres;
  for (const auto& r : rings) centres.push_back(centreOf(r));
  // Which way the rings wind (Newell's normal of the largest ring; a ring may have collapsed)
  // and which way the loft runs decide every side face's winding alike, so a concave part (a
  // hood that dips between fenders) faces outward as the rest does.
  Vec3 winding{};
  for (const auto& r : rings) {
    Vec3 nr{};
    // Round a closed ring these crosses sum to twice its area vector, wherever the origin lies.
    for (size_t i = 0; i < n; ++i) nr += cross(r[i], r[(i + 1) % n]);
    if (nr.lengthSquared() > winding.lengthSquared()) winding = nr;
  }
  const Color own = color_;
  for (size_t s = 0; s + 1 < rings.size(); ++s) {
    const auto &r0 = rings[s], &r1 = rings[s + 1];
    // Decided per section: a ring winding about +Z with the next centre further along +Z takes the
    // first order below, and one running back takes the reverse.
    const bool along = dot(winding, centres[s + 1] - centres[s]) >= 0;
    for (size_t i = 0; i < n; ++i) {
      const size_t j = (i + 1) % n;
      color_ = edgeColor ? edgeColor(s, i) : own;
      if (along) quad(r0[i], r0[j], r1[j], r1[i]);
      else quad(r1[i], r1[j], r0[j], r0[i]);
    }
  }
  color_ = own;
  // The caps face away from the next ring in.
  auto cap = [&](const std::vector<Vec3>& r, Vec3 centre, Vec3 inward) {
    for (size_t i = 0; i < n; ++i) {
      const Vec3 a = r[i], b = r[(i + 1) % n];
      const Vec3 normal = cross(a - centre, b - centre);
      // A collapsed edge, or one in line with the centre, has no direction to test.
      if (normal.lengthSquared() < 1e-12f) continue;
      if (dot(normal, inward - centre) <= 0) triangle(centre, a, b);
      else triangle(centre, b, a);
    }
  };
  if (capFirst) cap(rings.front(), centres.front(), centres[1]);
  if (capLast) cap(rings.back(), centres.back(), centres[rings.size() - 2]);
}

void MeshBuilder::star(Vec3 c, float outer, float inner, float depth, int points) {
  points = std::max(points, 3);
  const float hz = depth / 2;
  const int corners = points * 2;
  auto corner = [&](int i) {
    // Corner 0 points straight up and even corners are the tips; with 5 points the corners lie 36
    // degrees apart.
    float a = kPi / 2 + kPi * i / points;
    float r = i % 2 == 0 ? outer : inner;
    return Vec3{std::cos(a) * r, std::sin(a) * r, 0};
  };
  // A shallow point in the middle of each face gives the star its bevelled look.
  Vec3 front = c + Vec3{0, 0, hz * 2.2f}, back = c - Vec3{0, 0, hz * 2.2f};
  for (int i = 0; i < corners; ++i) {
    Vec3 a = corner(i), b = corner((i + 1) % corners);
    Vec3 af = c + a + Vec3{0, 0, hz}, bf = c + b + Vec3{0, 0, hz};
    Vec3 ab = c + a - Vec3{0, 0, hz}, bb = c + b - Vec3{0, 0, hz};
    triangle(front, af, bf);
    triangle(back, bb, ab);
    quad(ab, bb, bf, af);
  }
}

// Moves the finished positions, offset_ already included, so that origin becomes the mesh's zero
// point; normals don't depend on it.
std::shared_ptr<const Mesh> MeshBuilder::build(Vec3 origin) {
  for (Vec3& p : mesh_->positions) p = p - origin;
  return build();
}

std::shared_ptr<const Mesh> MeshBuilder::build() {
  // A mesh lives as long as its level: the room the vectors grew into while building is let go.
  mesh_->positions.shrink_to_fit();
  mesh_->normals.shrink_to_fit();
  mesh_->colors.shrink_to_fit();
  mesh_->indices.shrink_to_fit();
  std::shared_ptr<const Mesh> done = std::move(mesh_);
  // The move leaves mesh_ null, and addVertex writes through it, so a fresh mesh must be in place
  // before the next shape. Colour, offset and rotation carry over.
  mesh_ = std::make_shared<Mesh>();
  return done;
}

}  // namespace vt
