#include "game/content/track/PropLooks.h"

#include <cmath>

#include "engine/visuals/mesh_builder.h"

namespace game::track::looks {

namespace {

const vt::Color kGold{1, 0.78f, 0.15f, 1}, kGoldDark{0.85f, 0.55f, 0.05f, 1}, kWhite{0.95f, 0.95f, 0.95f, 1},
    kDark{0.12f, 0.12f, 0.14f, 1}, kRed{0.88f, 0.16f, 0.12f, 1}, kPost{0.85f, 0.86f, 0.9f, 1},
    kYellow{0.98f, 0.78f, 0.1f, 1};

// A checkered band of `columns` x `rows` squares on the plane z = `z`, facing -Z or +Z.
void checkers(vt::MeshBuilder& b, float x0, float x1, float y0, float y1, float z, int columns, int rows, bool facePlusZ) {
  for (int c = 0; c < columns; ++c)
    for (int r = 0; r < rows; ++r) {
      const float a = x0 + (x1 - x0) * c / columns, d = x0 + (x1 - x0) * (c + 1) / columns;
      const float lo = y0 + (y1 - y0) * r / rows, hi = y0 + (y1 - y0) * (r + 1) / rows;
      b.color((c + r) % 2 == 0 ? kWhite : kDark);
      if (facePlusZ) b.quad({d, lo, z}, {d, hi, z}, {a, hi, z}, {a, lo, z});
      else b.quad({a, lo, z}, {a, hi, z}, {d, hi, z}, {d, lo, z});
    }
}

// Two posts of `thickness` either side of an opening, `x` from the middle, `top` high, darker at
// their feet.
void posts(vt::MeshBuilder& b, float x, float top, float thickness, vt::Color color) {
  b.shadeBelow(0, top * 0.2f, 0.35f);
  b.color(color);
  b.box({-x, top / 2, 0}, {thickness, top, thickness});
  b.box({x, top / 2, 0}, {thickness, top, thickness});
  b.shadeBelow(0, 1, 0);
}

// Two rows of squares lying on the road across `width`, a hair above it, from z0 on.
void roadCheckers(vt::MeshBuilder& b, float width, float z0, int columns) {
  for (int c = 0; c < columns; ++c)
    for (int r = 0; r < 2; ++r) {
      const float a = -width / 2 + width * c / columns, d = -width / 2 + width * (c + 1) / columns;
      const float near = z0 + r * 0.9f, far = near + 0.9f;
      b.color((c + r) % 2 == 0 ? kWhite : kDark);
      b.quad({a, 0.02f, near}, {a, 0.02f, far}, {d, 0.02f, far}, {d, 0.02f, near});
    }
}

}  // namespace

MeshPtr coin(float diameter) {
  vt::MeshBuilder b;
  const float r = diameter / 2;
  // A cylinder along X turned to face Z: a rim in darker gold, a raised face.
  const vt::Quat faceZ = vt::Quat::fromEuler({0, 90, 0});
  b.place({}, faceZ);
  b.color(kGoldDark).cylinderX({}, r, r * 0.22f, 18);
  b.color(kGold).cylinderX({}, r * 0.78f, r * 0.3f, 18);
  b.color(kGoldDark).box({}, {r * 0.34f, r * 0.9f, r * 0.22f});
  return b.build();
}

MeshPtr star(float size) {
  vt::MeshBuilder b;
  b.color(kGold).star({}, size * 0.5f, size * 0.22f, size * 0.16f, 5);
  return b.build();
}

MeshPtr giftBox(float size) {
  vt::MeshBuilder b;
  const float s = size * 0.75f;
  b.shadeBelow(-s / 2, s * 0.4f, 0.3f);
  b.color({0.2f, 0.55f, 0.95f, 1}).box({}, {s, s, s});
  b.shadeBelow(0, 1, 0);
  b.color(kRed).box({}, {s * 0.2f, s * 1.02f, s * 1.02f});
  b.box({}, {s * 1.02f, s * 1.02f, s * 0.2f});
  b.box({-s * 0.15f, s * 0.6f, 0}, {s * 0.3f, s * 0.18f, s * 0.1f}, vt::Quat::fromEuler({0, 0, 30}));
  b.box({s * 0.15f, s * 0.6f, 0}, {s * 0.3f, s * 0.18f, s * 0.1f}, vt::Quat::fromEuler({0, 0, -30}));
  return b.build();
}

MeshPtr obstacle(float size) {
  vt::MeshBuilder b;
  b.shadeBelow(-size / 2, size * 0.35f, 0.35f);
  // Red and white bands: a hazard a player reads at a glance.
  const int bands = 4;
  for (int i = 0; i < bands; ++i) {
    const float y0 = -size / 2 + size * i / bands;
    b.color(i % 2 == 0 ? kRed : kWhite).box({0, y0 + size / bands / 2, 0}, {size, size / bands, size});
  }
  return b.build();
}

MeshPtr glassPane(float width, float height, float centreY) {
  vt::MeshBuilder b;
  b.color({0.75f, 0.9f, 1, 1}).box({0, centreY, 0}, {width, height, 0.08f});
  return b.build();
}

MeshPtr paneFrame(float width, float height) {
  vt::MeshBuilder b;
  b.color(kPost);
  b.box({-width / 2 - 0.15f, 0, 0}, {0.3f, height, 0.3f});
  b.box({width / 2 + 0.15f, 0, 0}, {0.3f, height, 0.3f});
  b.box({0, height / 2 + 0.15f, 0}, {width + 0.6f, 0.3f, 0.3f});
  return b.build();
}

std::vector<Shard> glassShards(float width, float height, int count) {
  std::vector<Shard> shards;
  const int columns = std::max(1, static_cast<int>(std::round(std::sqrt(count * width / height))));
  const int rows = std::max(1, (count + columns - 1) / columns);
  const float cw = width / columns, rh = height / rows;
  for (int c = 0; c < columns; ++c)
    for (int r = 0; r < rows; ++r) {
      // Each cell breaks into two triangles split along a diagonal, a little uneven.
      const float jitter = 0.2f * ((c * 7 + r * 3) % 5 - 2) / 2.0f;
      const vt::Vec3 centre{-width / 2 + cw * (c + 0.5f), -height / 2 + rh * (r + 0.5f), 0};
      for (int half = 0; half < 2; ++half) {
        vt::MeshBuilder b;
        b.color({0.75f, 0.9f, 1, 1});
        const float x = cw / 2, y = rh / 2;
        std::vector<vt::ProfilePoint> tri;
        if (half == 0) tri = {{-x, -y}, {x, -y}, {-x + jitter, y}};
        else tri = {{x, -y}, {x, y}, {-x + jitter, y}};
        // The triangle in the XY plane, extruded a little along Z (the outline is z, y).
        std::vector<vt::ProfilePoint> zy;
        for (auto p : tri) zy.push_back({p.z, p.y});
        b.place({}, vt::Quat::fromEuler({0, -90, 0}));
        b.extrudeX(zy, -0.04f, 0.04f);
        shards.push_back({b.build(), centre + vt::Vec3{half == 0 ? -cw * 0.15f : cw * 0.15f, 0, 0}});
      }
    }
  return shards;
}

MeshPtr gate(float width, vt::Color banner) {
  vt::MeshBuilder b;
  const float x = width / 2 + 0.5f, top = 6.0f;
  posts(b, x, top, 0.45f, kPost);
  b.color(banner).box({0, top - 0.6f, 0}, {x * 2 + 0.45f, 1.0f, 0.25f});
  b.color(kWhite).box({0, top - 0.6f, 0}, {x * 2 + 0.5f, 0.12f, 0.3f});
  return b.build();
}

MeshPtr gateFlags(float width) {
  vt::MeshBuilder b;
  const float x = width / 2 + 0.5f, top = 6.0f;
  for (float s : {-1.0f, 1.0f}) {
    b.color(kPost).box({s * x, top + 0.9f, 0}, {0.08f, 1.8f, 0.08f});
    // A pennant: a triangle both ways, pointing outward.
    const vt::Vec3 a{s * x, top + 1.75f, 0}, c{s * x, top + 1.05f, 0}, tip{s * (x + 1.1f), top + 1.4f, 0};
    b.color({1, 1, 1, 1});
    b.triangle(a, tip, c);
    b.triangle(a, c, tip);
  }
  return b.build();
}

MeshPtr startLine(float width) {
  vt::MeshBuilder b;
  roadCheckers(b, width, 0, 12);
  return b.build();
}

MeshPtr finishArch(float width) {
  vt::MeshBuilder b;
  const float x = width / 2 + 0.6f, top = 7.0f;
  posts(b, x, top, 0.8f, kRed);
  b.color(kDark).box({0, top - 0.8f, 0}, {x * 2 + 0.8f, 1.6f, 0.4f});
  const int columns = static_cast<int>(std::round(x * 2 / 0.8f));
  checkers(b, -x - 0.4f, x + 0.4f, top - 1.6f, top, -0.21f, columns, 2, false);
  checkers(b, -x - 0.4f, x + 0.4f, top - 1.6f, top, 0.21f, columns, 2, true);
  // And the line on the road.
  roadCheckers(b, width, -0.9f, 14);
  return b.build();
}

MeshPtr chevronSign() {
  vt::MeshBuilder b;
  b.color(kPost).box({0, 0.8f, 0.1f}, {0.12f, 1.6f, 0.12f});
  b.color(kYellow).box({0, 2.0f, 0}, {1.8f, 0.9f, 0.1f});
  b.color(kDark);
  // Arrows pointing up the ramp: chevrons "^" on the face towards the car (-Z).
  for (int i = 0; i < 3; ++i) {
    const float x = -0.55f + 0.55f * i, z = -0.06f;
    const vt::Vec3 tip{x, 2.35f, z}, l{x - 0.22f, 1.7f, z}, r{x + 0.22f, 1.7f, z}, m{x, 2.05f, z};
    b.triangle(tip, r, m);
    b.triangle(tip, m, l);
  }
  return b.build();
}

}  // namespace game::track::looks
