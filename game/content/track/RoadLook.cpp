/*
 * Builds the mesh of one road piece by sweeping a painted cross-section along a list of sections.
 * Each stretch between neighbouring sections is cut into rows, and position, width and sideways
 * direction are blended at both ends of each row. The row number picks the stripe colours and the
 * asphalt tone, while the road kind picks the bands across. The caller's counter numbers the rows,
 * so pieces must be built in driving order for the pattern to run on.
 */
#include "game/content/track/RoadLook.h"

#include <algorithm>
#include <cmath>

#include "engine/visuals/mesh_builder.h"

namespace game::track {

namespace {

constexpr float kRowLength = 3;  // metres: one stripe of kerb, one dash

const vt::Color kAsphalt{0.33f, 0.34f, 0.37f, 1}, kLine{0.93f, 0.93f, 0.9f, 1}, kKerbRed{0.85f, 0.12f, 0.1f, 1},
    kYellow{0.98f, 0.78f, 0.1f, 1}, kBlack{0.12f, 0.12f, 0.12f, 1}, kConcrete{0.62f, 0.62f, 0.66f, 1},
    kUnder{0.28f, 0.28f, 0.31f, 1};

// A steady pseudo-random tone per row and column: the asphalt's grain.
float grain(int row, int column) {
  // Unsigned arithmetic lets the products wrap instead of overflowing; the low byte then gives a
  // tone from 0.92 to 1.
  uint32_t h = static_cast<uint32_t>(row) * 73856093u ^ static_cast<uint32_t>(column) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return 0.92f + 0.08f * static_cast<float>(h & 0xffu) / 255.0f;
}

vt::Color toned(vt::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

struct Column {
  float from, to;  // metres from the middle, left negative
  int paint;       // 0 asphalt, 1 edge line, 2 centre dash, 3 kerb, 4 ramp band
};

// The number of bands depends on the kind alone, never on `w`, so both ends of a row can be paired
// by index. Edge bands keep their width in metres: a straight with w = 10 has its left line from
// -4.7 to -4.45. A turn needs w above 1.8, or its asphalt bands turn inside out.
std::vector<Column> columnsFor(RoadKind kind, float w) {
  const float h = w / 2;
  if (kind == RoadKind::Turn)
    return {{-h, -h + 0.8f, 3}, {-h + 0.8f, -0.1f, 0}, {-0.1f, 0.1f, 2}, {0.1f, h - 0.8f, 0}, {h - 0.8f, h, 3}};
  if (kind == RoadKind::Ramp)
    return {{-h, -h + 0.5f, 4}, {-h + 0.5f, -0.1f, 0}, {-0.1f, 0.1f, 2}, {0.1f, h - 0.5f, 0}, {h - 0.5f, h, 4}};
  return {{-h, -h + 0.3f, 0}, {-h + 0.3f, -h + 0.55f, 1}, {-h + 0.55f, -0.1f, 0}, {-0.1f, 0.1f, 2},
          {0.1f, h - 0.55f, 0}, {h - 0.55f, h - 0.3f, 1}, {h - 0.3f, h, 0}};
}

vt::Color paintOf(int paint, int row, int column) {
  switch (paint) {
    case 1: return kLine;
    case 2: return row % 2 == 0 ? kLine : toned(kAsphalt, grain(row, column));
    case 3: return row % 2 == 0 ? kKerbRed : kLine;
    case 4: return row % 2 == 0 ? kYellow : kBlack;
    default: return toned(kAsphalt, grain(row, column));
  }
}

vt::Vec3 rightOf(float heading) { return vt::Quat::fromEuler({0, heading, 0}).right(); }

}  // namespace

std::shared_ptr<const vt::Mesh> roadMesh(const std::vector<RoadSection>& sections, RoadKind kind, float thickness,
                                         int& rowCounter) {
  vt::MeshBuilder b;
  if (sections.size() < 2) return b.build();
  for (size_t s = 0; s + 1 < sections.size(); ++s) {
    const RoadSection &a = sections[s], &z = sections[s + 1];
    const float length = (z.at - a.at).length();
    // Rows stretch to fit the stretch exactly: 10 m gives 3 rows of 3.33 m, and 1 m still gives
    // one.
    const int rows = std::max(1, static_cast<int>(std::lround(length / kRowLength)));
    const vt::Vec3 ra = rightOf(a.heading), rz = rightOf(z.heading);
    for (int r = 0; r < rows; ++r) {
      const float t0 = static_cast<float>(r) / rows, t1 = static_cast<float>(r + 1) / rows;
      auto at = [&](float t) { return a.at + (z.at - a.at) * t; };
      // A blend of two unit vectors is shorter than one: halfway through 90 degrees it is about
      // 0.71, which would pinch the road without normalizing.
      auto right = [&](float t) { return (ra + (rz - ra) * t).normalized(); };
      auto width = [&](float t) { return a.width + (z.width - a.width) * t; };
      const vt::Vec3 p0 = at(t0), p1 = at(t1), r0 = right(t0), r1 = right(t1);
      const float w0 = width(t0), w1 = width(t1);
      const int row = rowCounter++;
      const std::vector<Column> c0 = columnsFor(kind, w0), c1 = columnsFor(kind, w1);
      for (size_t c = 0; c < c0.size(); ++c) {
        b.color(paintOf(c0[c].paint, row, static_cast<int>(c)));
        // Seen from above, left to right is -right to +right; the far edge is p1.
        b.quad(p0 + r0 * c0[c].from, p1 + r1 * c1[c].from, p1 + r1 * c1[c].to, p0 + r0 * c0[c].to);
      }
      // The sides and the underside, with the road's thickness.
      const vt::Vec3 down{0, -thickness, 0};
      const vt::Color side = kind == RoadKind::Ramp ? (row % 2 == 0 ? kYellow : kBlack) : kConcrete;
      const vt::Vec3 l0 = p0 - r0 * (w0 / 2), l1 = p1 - r1 * (w1 / 2), e0 = p0 + r0 * (w0 / 2), e1 = p1 + r1 * (w1 / 2);
      b.color(side).quad(e0, e1, e1 + down, e0 + down);
      b.quad(l1, l0, l0 + down, l1 + down);
      // A darker skirt leans on the same edges, from one thickness down to 1.6, where the
      // underside closes the body.
      b.color(toned(side, 0.6f)).quad(e0 + down, e1 + down, e1 + down * 1.6f, e0 + down * 1.6f);
      b.quad(l1 + down, l0 + down, l0 + down * 1.6f, l1 + down * 1.6f);
      b.color(kUnder).quad(l0 + down * 1.6f, e0 + down * 1.6f, e1 + down * 1.6f, l1 + down * 1.6f);
    }
  }
  return b.build();
}

}  // namespace game::track
