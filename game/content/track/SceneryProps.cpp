#include "game/content/track/SceneryProps.h"

#include <algorithm>
#include <cmath>

#include "engine/visuals/mesh_builder.h"

namespace game::track::props {

namespace {

using vt::Color;
using vt::Quat;
using vt::Vec3;

Color shade(Color c, float k) { return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a}; }

// What is added while one lives is moved to `at` and turned to `heading`; the builder's own
// space comes back after. The feet of what is added are darkened a little (baked shade).
class Placed {
 public:
  Placed(vt::MeshBuilder& b, Vec3 at, float heading, float footShade = 0.25f) : b_(b) {
    b_.place(at, Quat::fromEuler({0, heading, 0}));
    b_.shadeBelow(0, 0.8f, footShade);
  }
  ~Placed() {
    b_.place({});
    b_.shadeBelow(0, 1, 0);
  }
  Placed(const Placed&) = delete;
  Placed& operator=(const Placed&) = delete;

 private:
  vt::MeshBuilder& b_;
};

// A step through a small palette by `pick`.
template <size_t N>
Color choose(const Color (&palette)[N], float pick) {
  return palette[std::min(N - 1, static_cast<size_t>(std::max(0.0f, pick) * N))];
}

}  // namespace

void roundTree(vt::MeshBuilder& b, Vec3 at, float size, float pick) {
  static const Color greens[] = {{0.2f, 0.5f, 0.22f, 1}, {0.28f, 0.56f, 0.2f, 1}, {0.16f, 0.42f, 0.2f, 1}, {0.4f, 0.58f, 0.2f, 1}};
  const Color leaf = choose(greens, pick);
  Placed p(b, at, pick * 360);
  b.color({0.42f, 0.3f, 0.2f, 1}).cylinderY({}, 0.3f * size, 0.22f * size, 2.2f * size, 4, false);
  // Two or three lumps of leaves: a crown that reads round from every side.
  b.color(leaf).cylinderY({0, 1.6f * size, 0}, 1.6f * size, 1.9f * size, 1.4f * size, 6, false);
  b.color(shade(leaf, 1.12f)).cylinderY({0, 3.0f * size, 0}, 1.9f * size, 0.9f * size, 1.3f * size, 6, false);
  if (pick > 0.5f) b.color(shade(leaf, 0.92f)).cylinderY({0.9f * size, 2.2f * size, 0.3f * size}, 1.0f * size, 0.5f * size, 1.2f * size, 6, false);
}

void pine(vt::MeshBuilder& b, Vec3 at, float size, float pick, bool snowy) {
  const Color needles = pick < 0.5f ? Color{0.13f, 0.36f, 0.27f, 1} : Color{0.17f, 0.42f, 0.28f, 1};
  const Color snow{0.95f, 0.97f, 1, 1};
  Placed p(b, at, pick * 360);
  b.color({0.38f, 0.27f, 0.2f, 1}).cylinderY({}, 0.28f * size, 0.22f * size, 1.4f * size, 4, false);
  // Three tiers, each narrower; snow lies on the tips of the tiers in the peaks.
  const float tiers[3][3] = {{1.0f, 2.2f, 2.6f}, {2.6f, 1.7f, 2.3f}, {4.0f, 1.15f, 2.4f}};
  for (int i = 0; i < 3; ++i) {
    const float y = tiers[i][0] * size, r = tiers[i][1] * size, h = tiers[i][2] * size;
    b.color(i == 2 && snowy ? snow : shade(needles, 1 + 0.06f * i)).cylinderY({0, y, 0}, r, i == 2 ? 0 : r * 0.25f, h, 6, false);
  }
}

namespace {

// A palm's trunk leans more with every one of its four segments; `pick` sets how much.
Quat palmSegmentTilt(int segment, float pick) { return Quat::fromEuler({0, 0, -(6 + pick * 10) * (segment + 1) * 0.5f}); }
constexpr float kPalmSegment = 1.65f;

}  // namespace

Vec3 palmTop(float size, float pick) {
  Vec3 top{};
  for (int i = 0; i < 4; ++i) top = top + palmSegmentTilt(i, pick) * Vec3{0, kPalmSegment * size, 0};
  return Quat::fromEuler({0, pick * 360, 0}) * top;
}

void palm(vt::MeshBuilder& b, Vec3 at, float size, float pick) {
  Placed p(b, at, pick * 360);
  // A trunk of leaning segments, then fronds drooping from its crown, and coconuts.
  Vec3 base{};
  for (int i = 0; i < 4; ++i) {
    const Quat tilt = palmSegmentTilt(i, pick);
    b.color(i % 2 == 0 ? Color{0.58f, 0.44f, 0.28f, 1} : Color{0.5f, 0.37f, 0.23f, 1});
    b.place(at + Quat::fromEuler({0, pick * 360, 0}) * base, Quat::fromEuler({0, pick * 360, 0}) * tilt);
    b.cylinderY({}, 0.32f * size * (1 - 0.1f * i), 0.28f * size * (1 - 0.1f * i), 1.7f * size, 5, false);
    base = base + tilt * Vec3{0, kPalmSegment * size, 0};
  }
  b.place(at, Quat::fromEuler({0, pick * 360, 0}));
  const Color frond{0.22f, 0.55f, 0.22f, 1};
  for (int i = 0; i < 6; ++i) {
    // A frond: a leaf bent down in the middle, two quads seen from above and below.
    const Quat turn = Quat::fromEuler({0, 60.0f * i + pick * 30, 0});
    const float w = 0.5f * size;
    const Vec3 root = base + Vec3{0, 0.1f * size, 0}, mid = base + turn * Vec3{0, 0.35f * size, 1.8f * size},
               tip = base + turn * Vec3{0, -1.1f * size, 3.4f * size}, side = turn * Vec3{w, 0, 0};
    b.color(shade(frond, 0.7f));
    b.quad(root - side * 0.3f, root + side * 0.3f, mid + side, mid - side);
    b.quad(mid - side, mid + side, tip + side * 0.2f, tip - side * 0.2f);
    b.color(i % 2 == 0 ? frond : shade(frond, 1.15f));
    b.quad(mid - side, mid + side, root + side * 0.3f, root - side * 0.3f);
    b.quad(tip - side * 0.2f, tip + side * 0.2f, mid + side, mid - side);
  }
}

void cactus(vt::MeshBuilder& b, Vec3 at, float size, float pick) {
  const Color green{0.3f, 0.56f, 0.3f, 1};
  Placed p(b, at, pick * 360);
  b.color(green).cylinderY({}, 0.45f * size, 0.4f * size, 4.2f * size, 8, false);
  b.color(shade(green, 1.1f)).cylinderY({0, 4.2f * size, 0}, 0.4f * size, 0.1f * size, 0.4f * size, 8, false);
  // Arms: out, then up.
  for (float s : {-1.0f, 1.0f}) {
    if (s > 0 && pick < 0.3f) continue;
    const float y = (s > 0 ? 2.4f : 1.7f) * size, up = (s > 0 ? 1.5f : 1.2f) * size;
    b.color(green).box({s * 0.8f * size, y, 0}, {1.1f * size, 0.5f * size, 0.5f * size});
    b.cylinderY({s * 1.25f * size, y - 0.1f * size, 0}, 0.28f * size, 0.24f * size, up, 7, false);
  }
}

void rock(vt::MeshBuilder& b, Vec3 at, float size, float pick, Color tone) {
  Placed p(b, at + Vec3{0, -0.2f * size, 0}, pick * 360, 0.2f);
  // A squat boulder with a smaller one leaning on it.
  b.color(tone).cylinderY({}, 1.3f * size, 0.6f * size, 1.3f * size, 6, false);
  b.color(shade(tone, 1.12f)).cylinderY({0, 1.3f * size, 0}, 0.6f * size, 0.2f * size, 0.3f * size, 6, false);
  if (pick > 0.35f) b.color(shade(tone, 0.9f)).cylinderY({1.3f * size, 0, 0.4f * size}, 0.8f * size, 0.35f * size, 0.8f * size, 5, false);
}

void bush(vt::MeshBuilder& b, Vec3 at, float size, Color tone) {
  Placed p(b, at, at.x * 13);
  b.color(tone).cylinderY({}, 0.9f * size, 0.5f * size, 0.9f * size, 6, false);
  b.color(shade(tone, 1.1f)).cylinderY({0, 0.9f * size, 0}, 0.5f * size, 0, 0.3f * size, 6, false);
}

void fence(vt::MeshBuilder& b, Vec3 from, Vec3 to, Color wood) {
  const Vec3 d = to - from;
  const float length = std::sqrt(d.x * d.x + d.z * d.z);
  if (length < 1) return;
  const float heading = std::atan2(d.x, d.z) * vt::kRadToDeg;
  Placed p(b, from, heading, 0.15f);
  const int posts = std::max(2, static_cast<int>(length / 3) + 1);
  b.color(shade(wood, 0.85f));
  for (int i = 0; i < posts; ++i) b.box({0, 0.65f, length * i / (posts - 1)}, {0.18f, 1.3f, 0.18f});
  b.color(wood);
  for (float y : {0.55f, 1.05f}) b.box({0, y, length / 2}, {0.08f, 0.14f, length});
}

void barrels(vt::MeshBuilder& b, Vec3 at, float heading, float pick) {
  static const Color paints[] = {{0.8f, 0.2f, 0.15f, 1}, {0.2f, 0.45f, 0.8f, 1}, {0.95f, 0.65f, 0.1f, 1}};
  Placed p(b, at, heading, 0.2f);
  const Vec3 spots[] = {{0, 0, 0}, {0.75f, 0, 0.2f}, {0.35f, 0, 0.75f}, {0.4f, 1.05f, 0.3f}};
  const int count = pick < 0.5f ? 3 : 4;
  for (int i = 0; i < count; ++i) {
    const Color c = choose(paints, std::fmod(pick * 7 + i * 0.37f, 1.0f));
    b.color(c).cylinderY(spots[i], 0.36f, 0.36f, 1.0f, 9, false);
    b.color(shade(c, 0.7f)).cylinderY(spots[i] + Vec3{0, 0.3f, 0}, 0.38f, 0.38f, 0.08f, 9, false);
    b.cylinderY(spots[i] + Vec3{0, 0.66f, 0}, 0.38f, 0.38f, 0.08f, 9, false);
  }
}

void boat(vt::MeshBuilder& b, Vec3 at, float heading, float pick) {
  static const Color hulls[] = {{0.95f, 0.95f, 0.95f, 1}, {0.85f, 0.25f, 0.2f, 1}, {0.2f, 0.4f, 0.75f, 1}, {0.95f, 0.75f, 0.2f, 1}};
  const Color hull = choose(hulls, pick);
  Placed p(b, at, heading, 0);
  // A hull pointed at the bow, a deck, a cabin or a sail.
  b.color(hull).loft({{{-1.2f, -0.3f, -3}, {1.2f, -0.3f, -3}, {1.4f, 0.7f, -3.2f}, {-1.4f, 0.7f, -3.2f}},
                      {{-1.1f, -0.5f, 1}, {1.1f, -0.5f, 1}, {1.5f, 0.7f, 1}, {-1.5f, 0.7f, 1}},
                      {{0, -0.2f, 3.6f}, {0, -0.2f, 3.6f}, {0.1f, 0.9f, 4.2f}, {-0.1f, 0.9f, 4.2f}}},
                     [&](size_t, size_t edge) { return edge == 2 ? Color{0.7f, 0.55f, 0.38f, 1} : (edge == 0 ? shade(hull, 0.5f) : hull); });
  if (pick < 0.5f) {
    b.color({0.95f, 0.95f, 0.92f, 1}).box({0, 1.3f, -0.8f}, {1.8f, 1.2f, 2.2f});
    b.color({0.2f, 0.3f, 0.4f, 1}).box({0, 1.45f, 0.32f}, {1.6f, 0.5f, 0.04f});
  } else {
    b.color({0.5f, 0.4f, 0.3f, 1}).box({0, 3.5f, 0.3f}, {0.12f, 6, 0.12f});
    b.color({0.98f, 0.97f, 0.92f, 1});
    b.triangle({0.02f, 1.0f, 0.5f}, {0.02f, 6.2f, 0.45f}, {0.02f, 1.0f, 3.2f});
    b.triangle({-0.02f, 1.0f, 0.5f}, {-0.02f, 1.0f, 3.2f}, {-0.02f, 6.2f, 0.45f});
  }
}

void iceFloe(vt::MeshBuilder& b, Vec3 at, float size, float pick) {
  Placed p(b, at, pick * 360, 0);
  b.color({0.82f, 0.9f, 0.97f, 1}).cylinderY({0, -0.3f, 0}, 3.2f * size, 2.9f * size, 0.7f * size, 6, false);
  b.color({0.95f, 0.98f, 1, 1}).cylinderY({0.6f * size, 0.4f * size, 0}, 1.3f * size, 0.2f * size, 1.8f * size, 5, false);
}

void patch(vt::MeshBuilder& b, Vec3 c, float rx, float rz, float heading, int sides, Color color) {
  Placed p(b, c, heading, 0);
  b.color(color);
  sides = std::max(sides, 3);
  for (int i = 0; i < sides; ++i) {
    const float a0 = 2 * vt::kPi * i / sides, a1 = 2 * vt::kPi * (i + 1) / sides;
    // Facing up (cross(b - a, c - a) is a triangle's front).
    b.triangle({}, {std::cos(a1) * rx, 0, std::sin(a1) * rz}, {std::cos(a0) * rx, 0, std::sin(a0) * rz});
  }
}

void billboard(vt::MeshBuilder& b, Vec3 at, float heading, Color color, float pick) {
  Placed p(b, at, heading, 0.2f);
  b.color({0.35f, 0.35f, 0.38f, 1});
  for (float x : {-3.0f, 3.0f}) b.box({x, 2.5f, 0.2f}, {0.3f, 5, 0.3f});
  b.color({0.95f, 0.95f, 0.95f, 1}).box({0, 6, 0}, {9, 4, 0.3f});
  // A bold band and a disc: a sign read at a glance, in a level's own colours.
  b.color(color).box({0, 6, -0.17f}, {8.4f, 3.4f, 0.05f});
  b.color({0.98f, 0.98f, 0.96f, 1}).box({pick < 0.5f ? -2.4f : 2.4f, 6, -0.2f}, {2.4f, 2.4f, 0.05f});
  b.color(shade(color, 0.6f)).box({pick < 0.5f ? 1.2f : -1.2f, 6.6f, -0.2f}, {4, 0.6f, 0.05f});
  b.box({pick < 0.5f ? 1.2f : -1.2f, 5.5f, -0.2f}, {4, 0.6f, 0.05f});
}

void flag(vt::MeshBuilder& b, Vec3 at, float heading, float height, Color cloth) {
  Placed p(b, at, heading, 0);
  b.color({0.85f, 0.86f, 0.9f, 1}).box({0, height / 2, 0}, {0.12f, height, 0.12f});
  // The cloth in two panels, bent as if in the wind, seen from both sides.
  const Vec3 a{0.06f, height - 0.1f, 0}, c{0.06f, height - 1.3f, 0}, m{1.1f, height - 0.3f, 0.25f}, n{1.1f, height - 1.4f, 0.25f},
      e{2.1f, height - 0.5f, 0}, f{2.1f, height - 1.5f, 0};
  for (int side = 0; side < 2; ++side) {
    b.color(side == 0 ? cloth : shade(cloth, 0.85f));
    if (side == 0) {
      b.quad(c, n, m, a);
      b.quad(n, f, e, m);
    } else {
      b.quad(a, m, n, c);
      b.quad(m, e, f, n);
    }
  }
}

void grandstand(vt::MeshBuilder& b, Vec3 at, float heading, float length, float pick) {
  static const Color shirts[] = {{0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.45f, 0.9f, 1}, {1, 0.8f, 0.2f, 1}, {0.95f, 0.95f, 0.95f, 1},
                                 {0.3f, 0.75f, 0.35f, 1}, {0.9f, 0.45f, 0.1f, 1}, {0.6f, 0.3f, 0.8f, 1}};
  static const Color skins[] = {{0.95f, 0.78f, 0.62f, 1}, {0.75f, 0.55f, 0.4f, 1}, {0.5f, 0.35f, 0.25f, 1}};
  Placed p(b, at, heading, 0.2f);
  const int tiers = 5;
  const float step = 0.55f, depth = 1.1f, half = length / 2;
  // Tiers rising away from the road (-Z is its front), then a back wall and a roof on posts.
  // Under the steps, one solid wedge: a stack of full-height tiers drew every pixel several times.
  b.color({0.62f, 0.64f, 0.68f, 1}).extrudeX({{0, 0}, {-depth * tiers, step * (tiers - 1)}, {-depth * tiers, 0}}, -half, half);
  for (int t = 0; t < tiers; ++t) {
    const float y = step * (t + 1), z = -depth * t;
    b.color(t % 2 == 0 ? Color{0.75f, 0.77f, 0.8f, 1} : Color{0.68f, 0.7f, 0.74f, 1}).block({0, y - step / 2, z - depth / 2}, {length, step, depth});
    b.color(t % 2 == 0 ? Color{0.2f, 0.45f, 0.85f, 1} : Color{0.9f, 0.9f, 0.92f, 1}).block({0, y + 0.06f, z - depth / 2}, {length, 0.12f, depth * 0.9f});
    // A row of spectators: body and head, in shirts of every colour, a few standing up.
    int k = 0;
    for (float x = -half + 0.5f; x < half - 0.3f; x += 0.95f, ++k) {
      const float r = std::fmod(std::abs(std::sin((x + t * 3.1f + pick * 17) * 12.9898f)) * 43758.5453f, 1.0f);
      if (r < 0.12f) continue;  // an empty seat
      const float stand = r > 0.85f ? 0.25f : 0;
      const Vec3 seat{x, y + 0.12f, z - depth * 0.55f};
      b.color(choose(shirts, r)).block(seat + Vec3{0, 0.3f + stand, 0}, {0.5f, 0.6f + stand * 0.5f, 0.34f});
      b.color(choose(skins, std::fmod(r * 5.3f, 1.0f))).block(seat + Vec3{0, 0.78f + stand, 0}, {0.28f, 0.3f, 0.28f});
      if (r > 0.93f) b.color(choose(shirts, std::fmod(r * 3.7f, 1.0f))).block(seat + Vec3{0.3f, 1.2f, 0}, {0.1f, 0.6f, 0.1f});  // an arm waving
    }
  }
  const float back = -depth * tiers, top = step * tiers + 3.2f;
  b.color({0.6f, 0.62f, 0.66f, 1}).box({0, top / 2, back - 0.15f}, {length, top, 0.3f});
  for (float x : {-half, 0.0f, half}) b.box({x, top / 2 + 0.3f, -0.3f}, {0.25f, top - 0.6f, 0.25f});
  b.color({0.9f, 0.25f, 0.2f, 1}).box({0, top, back / 2 - 0.3f}, {length + 1, 0.25f, -back + 1.6f}, Quat::fromEuler({-6, 0, 0}));
  b.color({0.98f, 0.98f, 0.98f, 1}).box({0, top - 0.35f, 0.5f}, {length + 1, 0.5f, 0.1f});
}

void pier(vt::MeshBuilder& b, Vec3 underside, float floor, float width, float heading) {
  const float height = underside.y - floor;
  if (height < 1) return;
  const Vec3 foot{underside.x, floor, underside.z};
  Placed p(b, foot, heading, 0);
  b.shadeBelow(0, std::min(height * 0.4f, 6.0f), 0.35f);
  const Color concrete{0.72f, 0.72f, 0.76f, 1}, band{0.6f, 0.6f, 0.65f, 1};
  // A cap beam across under the road on one column, or on two for a wide road; a footing below.
  const float spread = width >= 10 ? width * 0.3f : 0;
  const int columns = spread > 0 ? 2 : 1;
  for (int column = 0; column < columns; ++column) {
    const float x = columns == 2 ? (column == 0 ? -spread : spread) : 0;
    b.color(concrete).cylinderY({x, 0, 0}, 0.95f, 0.75f, height - 0.9f, 8, false);
    b.color(band).box({x, 1.0f, 0}, {2.8f, 2.0f, 2.8f});
    // Rings every ten metres: the eye counts them and reads the height.
    for (float y = 10; y < height - 3; y += 10) b.color(band).cylinderY({x, y, 0}, 0.92f, 0.92f, 0.35f, 8, false);
  }
  b.color(concrete).box({0, height - 0.45f, 0}, {std::max(3.0f, spread * 2 + 2.4f), 0.9f, 1.8f});
}

}  // namespace game::track::props
