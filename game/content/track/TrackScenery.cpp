#include "game/content/track/TrackScenery.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>

#include "engine/scene/engine.h"
#include "engine/visuals/mesh_builder.h"

namespace game::track {

namespace {

constexpr float kCell = 350;  // metres: the scenery is cut into cells, each one mesh, drawn near to far

struct Palette {
  vt::Color floor, hill, hillTop, foliage, trunk;
};

Palette paletteOf(Theme t) {
  switch (t) {
    case Theme::Islands:
      return {{0.12f, 0.45f, 0.68f, 1}, {0.93f, 0.84f, 0.6f, 1}, {0.33f, 0.55f, 0.3f, 1}, {0.2f, 0.5f, 0.25f, 1},
              {0.55f, 0.4f, 0.25f, 1}};
    case Theme::Desert:
      return {{0.86f, 0.7f, 0.48f, 1}, {0.8f, 0.5f, 0.32f, 1}, {0.88f, 0.62f, 0.4f, 1}, {0.3f, 0.6f, 0.3f, 1},
              {0.3f, 0.55f, 0.28f, 1}};
    case Theme::Peaks:
      return {{0.78f, 0.84f, 0.9f, 1}, {0.5f, 0.55f, 0.62f, 1}, {0.96f, 0.97f, 1, 1}, {0.16f, 0.4f, 0.3f, 1},
              {0.4f, 0.3f, 0.22f, 1}};
    case Theme::Valley:
    default:
      return {{0.36f, 0.52f, 0.3f, 1}, {0.3f, 0.48f, 0.27f, 1}, {0.42f, 0.58f, 0.33f, 1}, {0.17f, 0.4f, 0.2f, 1},
              {0.45f, 0.32f, 0.2f, 1}};
  }
}

float horizontalDistanceSquared(vt::Vec3 a, vt::Vec3 b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return dx * dx + dz * dz;
}

class Scenery {
 public:
  Scenery(vt::Engine& e, vt::SceneObject& root, Theme theme, float floor, unsigned seed)
      : e_(e), root_(root), theme_(theme), p_(paletteOf(theme)), floor_(floor), random_(seed) {}

  float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random_); }

  vt::MeshBuilder& cellAt(vt::Vec3 at) {
    const auto key = std::make_pair(static_cast<int>(std::floor(at.x / kCell)), static_cast<int>(std::floor(at.z / kCell)));
    vt::MeshBuilder& b = cells_[key];
    b.place({}, {});
    return b;
  }

  // A hill, island, mesa or peak, its foot on the floor.
  void landform(vt::Vec3 at, float radius, float height) {
    vt::MeshBuilder& b = cellAt(at);
    const int sides = 7 + static_cast<int>(uniform(0, 4));
    b.shadeBelow(floor_, height * 0.25f, 0.25f);
    switch (theme_) {
      case Theme::Islands:
        b.color(p_.hill).cylinderY(at + vt::Vec3{0, -0.5f, 0}, radius * 1.15f, radius * 0.95f, 1.3f, sides);
        b.color(p_.hillTop).cylinderY(at + vt::Vec3{0, 0.8f, 0}, radius * 0.9f, radius * 0.15f, height, sides);
        break;
      case Theme::Desert:
        b.color(p_.hill).cylinderY(at, radius, radius * 0.8f, height * 0.7f, sides);
        b.color(p_.hillTop).cylinderY(at + vt::Vec3{0, height * 0.7f, 0}, radius * 0.8f, radius * 0.72f, 0.8f, sides);
        break;
      case Theme::Peaks:
        b.color(p_.hill).cylinderY(at, radius, radius * 0.35f, height * 0.6f, sides);
        b.color(p_.hillTop).cylinderY(at + vt::Vec3{0, height * 0.6f, 0}, radius * 0.35f, 0, height * 0.4f, sides);
        break;
      case Theme::Valley:
      default:
        b.color(p_.hill).cylinderY(at, radius, radius * 0.45f, height * 0.75f, sides);
        b.color(p_.hillTop).cylinderY(at + vt::Vec3{0, height * 0.75f, 0}, radius * 0.45f, 0, height * 0.25f, sides);
        break;
    }
    b.shadeBelow(0, 1, 0);
  }

  void plant(vt::Vec3 at, float size) {
    vt::MeshBuilder& b = cellAt(at);
    switch (theme_) {
      case Theme::Islands:  // a palm
        b.color(p_.trunk).cylinderY(at, 0.35f * size, 0.25f * size, 6 * size, 5);
        b.color(p_.foliage);
        for (int i = 0; i < 5; ++i)
          b.box(at + vt::Vec3{0, 6 * size, 0}, {0.5f * size, 0.15f * size, 4 * size},
                vt::Quat::fromEuler({15, 72.0f * i, 0}) );
        break;
      case Theme::Desert:  // a cactus
        b.color(p_.foliage).box(at + vt::Vec3{0, 2 * size, 0}, {0.7f * size, 4 * size, 0.7f * size});
        b.box(at + vt::Vec3{0.8f * size, 2.4f * size, 0}, {0.5f * size, 1.6f * size, 0.5f * size});
        b.box(at + vt::Vec3{-0.8f * size, 1.8f * size, 0}, {0.5f * size, 1.4f * size, 0.5f * size});
        break;
      case Theme::Peaks:  // a pine with snow on its tip
        b.color(p_.trunk).cylinderY(at, 0.3f * size, 0.3f * size, 1.5f * size, 5);
        b.color(p_.foliage).cylinderY(at + vt::Vec3{0, 1.2f * size, 0}, 2 * size, 0.6f * size, 3 * size, 6);
        b.color(p_.hillTop).cylinderY(at + vt::Vec3{0, 4.2f * size, 0}, 0.6f * size, 0, 2 * size, 6);
        break;
      case Theme::Valley:
      default:  // a round-topped tree
        b.color(p_.trunk).cylinderY(at, 0.35f * size, 0.3f * size, 2 * size, 5);
        b.color(p_.foliage).cylinderY(at + vt::Vec3{0, 1.8f * size, 0}, 2.2f * size, 0.4f * size, 4.5f * size, 7);
        break;
    }
  }

  void pier(vt::Vec3 underside) {
    const float height = underside.y - floor_;
    if (height < 1) return;
    vt::MeshBuilder& b = cellAt(underside);
    b.shadeBelow(floor_, std::min(height * 0.4f, 6.0f), 0.35f);
    b.color({0.7f, 0.7f, 0.74f, 1}).box({underside.x, floor_ + height / 2, underside.z}, {1.4f, height, 1.4f});
    b.color({0.55f, 0.55f, 0.6f, 1}).box({underside.x, floor_ + 0.6f, underside.z}, {2.4f, 1.2f, 2.4f});
    b.shadeBelow(0, 1, 0);
  }

  void cloud(vt::Vec3 at, float size) {
    vt::MeshBuilder& b = clouds_;
    b.color({1, 1, 1, 1});
    const int puffs = 3 + static_cast<int>(uniform(0, 3));
    for (int i = 0; i < puffs; ++i) {
      const vt::Vec3 o{uniform(-1.5f, 1.5f) * size, uniform(-0.2f, 0.4f) * size, uniform(-0.8f, 0.8f) * size};
      const float s = size * uniform(0.8f, 1.4f);
      b.box(at + o, {s * 1.6f, s * 0.6f, s}, vt::Quat::fromEuler({0, uniform(0, 90), 0}));
    }
  }

  void finish() {
    // The floor is the sky's to draw, below the horizon, lit like the rest of the world.
    e_.createObject("Floor", &root_).addComponent<vt::GroundPlane>().color = litFloor();
    int n = 0;
    for (auto& [key, b] : cells_)
      if (!b.empty()) add("Scenery" + std::to_string(++n), b.build(), 0, 0, {(key.first + 0.5f) * kCell, floor_, (key.second + 0.5f) * kCell});
    if (!clouds_.empty()) add("Clouds", clouds_.build(), 0.55f, 0);
  }

 private:
  void add(const std::string& name, std::shared_ptr<const vt::Mesh> mesh, float emission, float shine, vt::Vec3 sortAt = {}) {
    // The mesh is in world space; its object stands at the cell's middle for the draw order.
    vt::SceneObject& o = e_.createObject(name, &root_);
    o.transform().setLocalPosition(sortAt);
    auto& look = o.addComponent<vt::MeshRenderer>();
    look.mesh = shift(std::move(mesh), sortAt);
    look.emission = emission;
    look.shine = shine;
    look.color = {1, 1, 1, 1};
  }
  static std::shared_ptr<const vt::Mesh> shift(std::shared_ptr<const vt::Mesh> mesh, vt::Vec3 by) {
    if (by.lengthSquared() == 0) return mesh;
    auto moved = std::make_shared<vt::Mesh>(*mesh);
    for (vt::Vec3& p : moved->positions) p = p - by;
    return moved;
  }

  // The floor's colour as the mesh shader would light a face turned up to the sun, so the
  // landforms standing on it meet it in the same tone.
  vt::Color litFloor() const {
    const vt::RenderSettings* rs = e_.service<vt::RenderSettings>();
    if (!rs) return p_.floor;
    const vt::Vec3 sun = rs->sunDirection.normalized();
    const float direct = std::max(0.0f, -sun.y) * 0.75f, ambient = std::max(rs->ambientIntensity, 0.0f) * 0.8f;
    auto lit = [&](float c, float a, float s) { return std::min(1.0f, c * (a * ambient + s * direct)); };
    return {lit(p_.floor.r, rs->ambientLight.r, rs->sunColor.r), lit(p_.floor.g, rs->ambientLight.g, rs->sunColor.g),
            lit(p_.floor.b, rs->ambientLight.b, rs->sunColor.b), 1};
  }

  vt::Engine& e_;
  vt::SceneObject& root_;
  Theme theme_;
  Palette p_;
  float floor_;
  std::minstd_rand random_;
  std::map<std::pair<int, int>, vt::MeshBuilder> cells_;
  vt::MeshBuilder clouds_;
};

}  // namespace

Theme themeForLevel(int level) {
  if (level <= 0) return Theme::Islands;
  if (level <= 10) return Theme::Valley;
  if (level <= 20) return Theme::Islands;
  if (level <= 30) return Theme::Desert;
  return Theme::Peaks;
}

void buildScenery(vt::Engine& e, vt::SceneObject& root, int level, const std::vector<RoutePoint>& route,
                  const std::vector<vt::Vec3>& piers, float lowestRoad, vt::GraphicsQuality quality) {
  if (route.empty()) return;
  const Theme theme = themeForLevel(level);
  const float floor = lowestRoad - 28;
  Scenery s(e, root, theme, floor, static_cast<unsigned>(level * 7919 + 17));
  for (vt::Vec3 p : piers) s.pier(p);

  // Landforms and plants in a band beside the route: never under the road, where they would
  // hide it or seem to be in the car's way.
  const int perPoint = quality == vt::GraphicsQuality::Low ? 1 : quality == vt::GraphicsQuality::High ? 3 : 2;
  const size_t step = std::max<size_t>(1, route.size() / 60);
  auto clearOfRoad = [&](vt::Vec3 at, float margin) {
    for (const RoutePoint& p : route)
      if (horizontalDistanceSquared(at, p.position) < (margin + p.width) * (margin + p.width)) return false;
    return true;
  };
  for (size_t i = 0; i < route.size(); i += step) {
    const vt::Vec3 c = route[i].position;
    for (int k = 0; k < perPoint; ++k) {
      const float angle = s.uniform(0, 2 * vt::kPi), distance = s.uniform(45, 320);
      const vt::Vec3 at{c.x + std::cos(angle) * distance, floor, c.z + std::sin(angle) * distance};
      const float radius = s.uniform(14, 45);
      if (!clearOfRoad(at, radius + 4)) continue;
      s.landform(at, radius, s.uniform(8, 30) * (theme == Theme::Peaks ? 2.0f : 1.0f));
      if (theme != Theme::Islands || s.uniform(0, 1) < 0.7f) {
        const float a2 = s.uniform(0, 2 * vt::kPi), d2 = s.uniform(radius + 3, radius + 25);
        const vt::Vec3 tree{at.x + std::cos(a2) * d2, floor, at.z + std::sin(a2) * d2};
        if (theme != Theme::Islands && clearOfRoad(tree, 6)) s.plant(tree, s.uniform(0.9f, 1.6f));
      }
      if (theme == Theme::Islands) {
        const float a3 = s.uniform(0, 2 * vt::kPi);
        s.plant({at.x + std::cos(a3) * radius * 0.7f, floor + 0.8f, at.z + std::sin(a3) * radius * 0.7f}, s.uniform(0.9f, 1.3f));
      }
    }
  }
  // Clouds well above the track.
  if (quality != vt::GraphicsQuality::Low) {
    const int clouds = 14;
    for (int i = 0; i < clouds; ++i) {
      const vt::Vec3 c = route[static_cast<size_t>(s.uniform(0, static_cast<float>(route.size() - 1)))].position;
      const float angle = s.uniform(0, 2 * vt::kPi), distance = s.uniform(350, 800);
      s.cloud({c.x + std::cos(angle) * distance, lowestRoad + s.uniform(120, 220), c.z + std::sin(angle) * distance},
              s.uniform(12, 26));
    }
  }
  s.finish();
}

}  // namespace game::track
