#include "game/content/track/TrackScenery.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>

#include "engine/scene/engine.h"
#include "engine/visuals/mesh_builder.h"
#include "game/content/track/HorizonRing.h"
#include "game/content/track/Landforms.h"
#include "game/content/track/RoadsideProps.h"
#include "game/content/track/RoadsideSpots.h"
#include "game/content/track/SceneryProps.h"

namespace game::track {

namespace {

constexpr float kCell = 350;  // metres: the scenery is cut into cells, each one mesh, drawn near to far
// The props near the road go into smaller cells of their own, drawn only within a distance of
// the camera (RoadsideReach): from farther away they would be a few pixels, every vertex paid.
constexpr float kPropCell = 110;

struct Palette {
  vt::Color floor, hill, hillTop, foliage, trunk, ground;
};

Palette paletteOf(Theme t) {
  switch (t) {
    case Theme::Islands:
      return {{0.12f, 0.45f, 0.68f, 1}, {0.93f, 0.84f, 0.6f, 1}, {0.33f, 0.55f, 0.3f, 1}, {0.2f, 0.5f, 0.25f, 1},
              {0.55f, 0.4f, 0.25f, 1}, {0.22f, 0.6f, 0.72f, 1}};
    case Theme::Desert:
      return {{0.86f, 0.7f, 0.48f, 1}, {0.8f, 0.5f, 0.32f, 1}, {0.88f, 0.62f, 0.4f, 1}, {0.3f, 0.6f, 0.3f, 1},
              {0.3f, 0.55f, 0.28f, 1}, {0.8f, 0.62f, 0.44f, 1}};
    case Theme::Peaks:
      return {{0.78f, 0.84f, 0.9f, 1}, {0.5f, 0.55f, 0.62f, 1}, {0.96f, 0.97f, 1, 1}, {0.16f, 0.4f, 0.3f, 1},
              {0.4f, 0.3f, 0.22f, 1}, {0.9f, 0.93f, 0.97f, 1}};
    case Theme::Valley:
    default:
      return {{0.36f, 0.52f, 0.3f, 1}, {0.3f, 0.48f, 0.27f, 1}, {0.42f, 0.58f, 0.33f, 1}, {0.17f, 0.4f, 0.2f, 1},
              {0.45f, 0.32f, 0.2f, 1}, {0.44f, 0.6f, 0.32f, 1}};
  }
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
  vt::MeshBuilder& propCellAt(vt::Vec3 at) {
    const auto key = std::make_pair(static_cast<int>(std::floor(at.x / kPropCell)), static_cast<int>(std::floor(at.z / kPropCell)));
    vt::MeshBuilder& b = propCells_[key];
    b.place({}, {});
    return b;
  }

  // A hill, island, mesa or peak, its foot on the floor, and the tree beside it.
  void landform(const Landform& l) {
    const vt::Vec3 at = l.at;
    const float radius = l.radius, height = l.height;
    const int sides = l.sides;
    vt::MeshBuilder& b = cellAt(at);
    // The ground round its foot in another tone (shallows round an island): the floor is not
    // one flat colour to the horizon. Turned by its size, so no draw of the seed is spent.
    props::patch(b, at + vt::Vec3{0, 0.04f, 0}, radius * 1.7f, radius * 1.4f, radius * 37, 9, p_.ground);
    b.shadeBelow(floor_, height * 0.25f, 0.25f);
    switch (theme_) {
      case Theme::Islands:
        b.color(p_.hill).cylinderY(at + vt::Vec3{0, -0.5f, 0}, radius * 1.15f, radius * 0.95f, 1.3f, sides, false);
        b.color(p_.hillTop).cylinderY(at + vt::Vec3{0, 0.8f, 0}, radius * 0.9f, radius * 0.15f, height, sides, false);
        break;
      case Theme::Desert:
        b.color(p_.hill).cylinderY(at, radius, radius * 0.8f, height * 0.7f, sides, false);
        b.color(p_.hillTop).cylinderY(at + vt::Vec3{0, height * 0.7f, 0}, radius * 0.8f, radius * 0.72f, 0.8f, sides, false);
        break;
      case Theme::Peaks:
        b.color(p_.hill).cylinderY(at, radius, radius * 0.35f, height * 0.6f, sides, false);
        b.color(p_.hillTop).cylinderY(at + vt::Vec3{0, height * 0.6f, 0}, radius * 0.35f, 0, height * 0.4f, sides, false);
        break;
      case Theme::Valley:
      default:
        b.color(p_.hill).cylinderY(at, radius, radius * 0.45f, height * 0.75f, sides, false);
        b.color(p_.hillTop).cylinderY(at + vt::Vec3{0, height * 0.75f, 0}, radius * 0.45f, 0, height * 0.25f, sides, false);
        break;
    }
    b.shadeBelow(0, 1, 0);
    if (l.hasTree) plant(l.treeAt, l.treeSize, l.treePick);
  }

  // A tree of the theme far from the road, beside a landform: at 70 m and more, five sides
  // read as round as eight.
  void plant(vt::Vec3 at, float size, float pick) {
    vt::MeshBuilder& b = cellAt(at);
    b.sidesAtMost(5);
    themeTree(b, theme_, at, size, pick);
    b.sidesAtMost(0);
  }

  void pier(const PierSpot& spot) { props::pier(cellAt(spot.underside), spot.underside, floor_, spot.width, spot.heading); }

  // A cluster of the theme's props on the ground, as planned.
  void cluster(const PropCluster& cluster) {
    vt::MeshBuilder& b = propCellAt(cluster.at);
    for (const PropPlace& p : cluster.props) {
      switch (p.kind) {
        case PropKind::Patch: props::patch(b, p.at, p.size, p.depth, p.turn, p.sides, p.tone); break;
        case PropKind::Islet: b.color({0.9f, 0.8f, 0.56f, 1}).cylinderY(p.at, p.size * 0.7f, p.size * 0.45f, 1.4f, 8, false); break;
        case PropKind::Palm: props::palm(b, p.at, p.size, p.pick); break;
        case PropKind::Rock: props::rock(b, p.at, p.size, p.pick, p.tone); break;
        case PropKind::Boat: props::boat(b, p.at, p.turn, p.pick); break;
        case PropKind::Cactus: props::cactus(b, p.at, p.size, p.pick); break;
        case PropKind::Barrels: props::barrels(b, p.at, p.turn, p.pick); break;
        case PropKind::Mesa: landformAt(b, p.at, p.size, p.depth); break;
        case PropKind::Pine: props::pine(b, p.at, p.size, p.pick, p.snowy); break;
        case PropKind::IceFloe: props::iceFloe(b, p.at, p.size, p.pick); break;
        case PropKind::RoundTree: props::roundTree(b, p.at, p.size, p.pick); break;
        case PropKind::Bush: props::bush(b, p.at, p.size, p.tone); break;
        case PropKind::Fence: props::fence(b, p.at, p.to, p.tone); break;
      }
    }
  }

  // A mesa or a knoll in the near band, by the theme's landform palette.
  void landformAt(vt::MeshBuilder& b, vt::Vec3 at, float radius, float height) {
    b.shadeBelow(floor_, height * 0.25f, 0.25f);
    b.color(p_.hill).cylinderY(at, radius, radius * 0.82f, height * 0.8f, 7, false);
    b.color(p_.hillTop).cylinderY(at + vt::Vec3{0, height * 0.8f, 0}, radius * 0.82f, radius * 0.74f, 0.8f, 7, false);
    b.shadeBelow(0, 1, 0);
  }

  void billboard(vt::Vec3 at, float facing, float pick) {
    static const vt::Color colours[] = {{0.9f, 0.25f, 0.2f, 1}, {0.15f, 0.45f, 0.85f, 1}, {0.98f, 0.7f, 0.1f, 1}, {0.2f, 0.65f, 0.35f, 1}};
    props::billboard(propCellAt(at), at, facing, colours[static_cast<size_t>(pick * 3.99f)], pick);
  }

  void flag(vt::Vec3 at, float heading, float height, vt::Color cloth) { props::flag(propCellAt(at), at, heading, height, cloth); }

  // A deck beside the road at `at` (its middle, at the road's height), `along` the road's heading,
  // `side` 1 on the right and -1 on the left: a grandstand on it facing the road, flags and
  // boards along its front, two piers under it.
  void spectatorDeck(const DeckSpot& deck) {
    const vt::Vec3 at = deck.at;
    const float along = deck.heading, side = deck.side;
    vt::MeshBuilder& b = propCellAt(at);
    const vt::Quat h = vt::Quat::fromEuler({0, along, 0});
    const vt::Vec3 out = h * vt::Vec3{side, 0, 0};
    const float length = kDeckLength, depth = kDeckDepth;
    b.place(at, h);
    b.color({0.7f, 0.7f, 0.74f, 1}).box({0, -0.6f, 0}, {depth, 0.8f, length});
    b.color({0.55f, 0.55f, 0.6f, 1}).box({0, -1.05f, 0}, {depth - 0.4f, 0.3f, length - 0.4f});
    b.place({});
    for (float z : {-length * 0.3f, length * 0.3f}) props::pier(b, at + h * vt::Vec3{0, -0.9f, z}, floor_, 6, along + 90);
    // The stand faces the road: its front is on the road's side of the deck.
    const StandPlace stand = standOn(deck);
    props::grandstand(b, stand.at, stand.heading, kStandLength, uniform(0, 1));
    static const vt::Color cloths[] = {{0.95f, 0.25f, 0.2f, 1}, {1, 1, 1, 1}, {0.2f, 0.45f, 0.9f, 1}, {1, 0.8f, 0.15f, 1}};
    for (int i = 0; i < 3; ++i) {
      const vt::Vec3 spot = at + out * (-depth * 0.5f + 0.3f) + h * vt::Vec3{0, -0.2f, -length * 0.45f + length * 0.9f * i / 2};
      props::flag(b, spot, along, 6, cloths[i % 4]);
    }
    // Boards along the front, facing the road.
    for (int i = 0; i < 4; ++i) {
      const vt::Vec3 spot = at + out * (-depth * 0.5f + 0.15f) + h * vt::Vec3{0, 0.3f - 0.2f, -length * 0.375f + length * 0.25f * i};
      b.place(spot, h);
      b.color(cloths[(i + 2) % 4]).box({0, 0, 0}, {0.12f, 0.9f, length * 0.24f});
      b.place({});
    }
  }

  void roadShadow(const std::vector<RoutePoint>& route, vt::Vec3 sunDirection) {
    // The road's shadow on the ground, offset the way the light falls: the eye reads how high
    // the road runs from how far its shadow lies from it.
    const vt::Vec3 sun = sunDirection.normalized();
    if (sun.y > -0.2f) return;
    vt::MeshBuilder& b = shadow_;
    b.color(shadowColor());
    for (size_t i = 0; i + 1 < route.size(); ++i) {
      if (route[i].gapAfter) continue;
      const vt::Vec3 a = route[i].position, c = route[i + 1].position;
      vt::Vec3 d{c.x - a.x, 0, c.z - a.z};
      if (d.lengthSquared() < 1e-4f) continue;
      d = d.normalized();
      const vt::Vec3 right{d.z, 0, -d.x};
      auto onFloor = [&](vt::Vec3 p, float halfWidth, float sideSign) {
        const float h = p.y - floor_;
        vt::Vec3 q = p + right * (halfWidth * sideSign) + sun * (h / -sun.y);
        q.y = floor_ + 0.06f;
        return q;
      };
      const float wa = route[i].width * 0.5f, wc = route[i + 1].width * 0.5f;
      // Facing up: from above, the right edge comes first in this order.
      b.quad(onFloor(a, wa, -1), onFloor(c, wc, -1), onFloor(c, wc, 1), onFloor(a, wa, 1));
    }
  }

  void cloud(vt::Vec3 at, float size) {
    // Clouds share one builder instead of the cells, so they end up as a single object with its
    // own emission.
    vt::MeshBuilder& b = clouds_;
    b.color({1, 1, 1, 1});
    const int puffs = 3 + static_cast<int>(uniform(0, 3));
    for (int i = 0; i < puffs; ++i) {
      const vt::Vec3 o{uniform(-1.5f, 1.5f) * size, uniform(-0.2f, 0.4f) * size, uniform(-0.8f, 0.8f) * size};
      const float s = size * uniform(0.8f, 1.4f);
      b.box(at + o, {s * 1.6f, s * 0.6f, s}, vt::Quat::fromEuler({0, uniform(0, 90), 0}));
    }
  }

  void finish(float propReach) {
    // The floor is the sky's to draw, below the horizon, lit like the rest of the world.
    e_.createObject("Floor", &root_).addComponent<vt::GroundPlane>().color = litFloor();
    int n = 0;
    for (auto& [key, b] : cells_)
      if (!b.empty()) add("Scenery" + std::to_string(++n), b, 0, 0, {(key.first + 0.5f) * kCell, floor_, (key.second + 0.5f) * kCell});
    for (auto& [key, b] : propCells_)
      if (!b.empty())
        add("Roadside" + std::to_string(++n), b, 0, 0, {(key.first + 0.5f) * kPropCell, floor_, (key.second + 0.5f) * kPropCell})
            .drawDistance = propReach;
    if (!clouds_.empty()) add("Clouds", clouds_, 0.55f, 0);
    if (!shadow_.empty()) add("RoadShadow", shadow_, 1, 0);
  }

  // The theme's skyline round the eye, its foot on the floor.
  void horizon(uint32_t seed) {
    vt::SceneObject& o = e_.createObject("Horizon", &root_);
    o.transform().setLocalPosition({0, floor_, 0});
    auto& look = o.addComponent<vt::MeshRenderer>();
    look.mesh = horizonRing(theme_, seed);
    look.color = {1, 1, 1, 1};
    look.aroundEye = true;
  }

 private:
  vt::MeshRenderer& add(const std::string& name, vt::MeshBuilder& shapes, float emission, float shine, vt::Vec3 sortAt = {}) {
    // The shapes are in world space; their object stands at the cell's middle for the draw order.
    vt::SceneObject& o = e_.createObject(name, &root_);
    o.transform().setLocalPosition(sortAt);
    auto& look = o.addComponent<vt::MeshRenderer>();
    // Drawn as built for as long as the level lasts: the window's renderer keeps the only copy.
    look.mesh = shapes.releasedOnUpload().build(sortAt);
    look.emission = emission;
    look.shine = shine;
    look.color = {1, 1, 1, 1};
    return look;
  }

  // The floor in the road's shadow: the sun's share of its light gone.
  vt::Color shadowColor() const {
    const vt::Color lit = litFloor();
    return {lit.r * 0.72f, lit.g * 0.74f, lit.b * 0.8f, 1};
  }

  // The floor's colour as the mesh shader would light a face turned up to the sun, so the
  // landforms standing on it meet it in the same tone.
  vt::Color litFloor() const {
    const vt::RenderSettings* rs = e_.service<vt::RenderSettings>();
    if (!rs) return p_.floor;
    const vt::Vec3 sun = rs->sunDirection.normalized();
    // The sun's direction points down, so -sun.y is how squarely it hits a level floor; a sun
    // below the horizon adds nothing. With the sun straight down and an ambient intensity of 1,
    // direct is 0.75 and ambient 0.8. The floor is coloured once, so later changes to the light do
    // not reach it.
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
  std::map<std::pair<int, int>, vt::MeshBuilder> cells_, propCells_;
  vt::MeshBuilder clouds_;
  vt::MeshBuilder shadow_;
};

}  // namespace

void themeTree(vt::MeshBuilder& b, Theme theme, vt::Vec3 at, float size, float pick) {
  switch (theme) {
    case Theme::Islands: props::palm(b, at, size, pick); break;
    case Theme::Desert: props::cactus(b, at, size, pick); break;
    case Theme::Peaks: props::pine(b, at, size, pick, true); break;
    case Theme::Valley:
    default: props::roundTree(b, at, size, pick); break;
  }
}

// The free track's level 0 gets islands, and levels past 40 stay with the peaks.
Theme themeForLevel(int level) {
  if (level <= 0) return Theme::Islands;
  if (level <= 10) return Theme::Valley;
  if (level <= 20) return Theme::Islands;
  if (level <= 30) return Theme::Desert;
  return Theme::Peaks;
}

void buildScenery(vt::Engine& e, vt::SceneObject& root, int level, uint32_t seed, const std::vector<RoutePoint>& route,
                  const std::vector<PierSpot>& piers, float lowestRoad, const std::vector<Landform>& landforms, const RoadsideProps& nearRoad,
                  vt::GraphicsQuality quality) {
  if (route.empty()) return;
  const Theme theme = themeForLevel(level);
  const float floor = lowestRoad - kGroundBelowRoad;
  // Not the landforms' sequence (Landforms.cpp draws from the seed itself): the clouds and the
  // spectators' colours.
  Scenery s(e, root, theme, floor, seed ^ 0x68e31da4u);
  for (const PierSpot& p : piers) s.pier(p);

  // Landforms and plants in a wide band beside the route, as planned.
  for (const Landform& l : landforms) s.landform(l);

  // Near the road, the planned clusters of props on both sides and the billboards facing it.
  for (const PropCluster& c : nearRoad.clusters) s.cluster(c);
  for (const BillboardSpot& board : nearRoad.billboards) s.billboard(board.at, board.facing, board.pick);
  // Flags on the road's edge, and spectators on decks beside the road at the start and finish.
  static const vt::Color kFlagCloths[] = {{0.95f, 0.25f, 0.2f, 1}, {1, 0.8f, 0.15f, 1}, {0.2f, 0.45f, 0.9f, 1}, {1, 1, 1, 1}};
  for (const FlagSpot& f : roadsideFlags(route, quality)) s.flag(f.at, f.heading, kFlagHeight, kFlagCloths[f.index % 4]);
  for (const DeckSpot& deck : spectatorDecks(route)) s.spectatorDeck(deck);

  if (const vt::RenderSettings* rs = e.service<vt::RenderSettings>()) s.roadShadow(route, rs->sunDirection);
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
  // The same reach at high as at medium: every triangle drawn costs the software renderer memory
  // for the frame as well as time (at 420 m high's peak grew by 8 MB on the long levels).
  s.finish(quality == vt::GraphicsQuality::Low ? 240.0f : 330.0f);
  if (quality != vt::GraphicsQuality::Low) s.horizon(seed);
}

}  // namespace game::track
