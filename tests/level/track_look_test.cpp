// How a level looks, checked headless: the road drawn is the road driven, headless runs build
// colliders but no meshes, glass breaks into pieces, every car has its own look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "engine/physics/components.h"
#include "engine/vehicle/vehicle_dynamics.h"
#include "game/content/CarBodies.h"
#include "game/content/CarCatalog.h"
#include "game/content/CarLook.h"
#include "game/content/LevelContent.h"
#include "game/content/track/TrackBuilder.h"
#include "game/content/track/TrackRoute.h"
#include "level_fixture.h"

namespace level_test {
namespace {

// The level must be one that exists. ASSERT cannot be used in a function that returns a value, so
// a missing level is reported with EXPECT.
const game::track::TrackDef& trackOf(int level) {
  const auto& t = game::levelContent().level(level);
  EXPECT_TRUE(t.has_value()) << "level " << level;
  return *t;
}

struct Counts {
  size_t colliders = 0, triggers = 0, meshes = 0;
};

// Only box colliders are counted, split by their trigger flag. The slabs of curves carry a mesh
// collider and so appear in neither figure.
Counts countParts(vt::Engine& e) {
  Counts c;
  e.forEachObject([&](vt::SceneObject& o) {
    if (auto* box = o.getComponent<vt::BoxCollider>()) (box->isTrigger ? c.triggers : c.colliders)++;
    if (o.getComponent<vt::MeshRenderer>()) ++c.meshes;
  });
  return c;
}

TEST(TrackLook, HeadlessBuildsTheSameCollidersAndNoMeshes) {
  for (int level : {1, 10, 20}) {
    Counts drawn, headless;
    // Each pass has its own engine, and the drawable flag is the only thing that differs, so any
    // difference in the counts comes from it.
    for (bool drawable : {true, false}) {
      vt::Engine e(vt::EngineConfig{"", false, false});
      vt::RenderSettings settings;
      settings.drawable = drawable;
      e.setService<vt::RenderSettings>(&settings);
      game::track::buildTrack(e, trackOf(level));
      (drawable ? drawn : headless) = countParts(e);
      // The valley floor or the sea is the sky's to draw, in drawn runs only.
      EXPECT_EQ(e.findObjectOfType<vt::GroundPlane>(true) != nullptr, drawable) << "level " << level;
    }
    EXPECT_EQ(headless.meshes, 0u) << "level " << level;
    EXPECT_GT(drawn.meshes, 20u) << "level " << level;
    EXPECT_EQ(headless.colliders, drawn.colliders) << "level " << level;
    EXPECT_EQ(headless.triggers, drawn.triggers) << "level " << level;
  }
}

// The scenery's vertices in world space, by object (the cells' meshes sit at their cells' middles).
std::vector<std::pair<std::string, std::vector<vt::Vec3>>> sceneryOf(vt::Engine& e) {
  // A position of 0 in rfind makes it a prefix test. Only the object's position is added to the
  // vertices, so the result is in world space as long as scenery objects are neither rotated nor
  // scaled.
  std::vector<std::pair<std::string, std::vector<vt::Vec3>>> out;
  e.forEachObject([&](vt::SceneObject& o) {
    if (o.name().rfind("Scenery", 0) != 0 && o.name().rfind("Roadside", 0) != 0) return;
    const auto* r = o.getComponent<vt::MeshRenderer>();
    if (!r || !r->mesh) return;
    std::vector<vt::Vec3> world;
    for (vt::Vec3 p : r->mesh->positions) world.push_back(p + o.transform().position());
    out.emplace_back(o.name(), std::move(world));
  });
  return out;
}

TEST(TrackLook, TheSceneryIsTheSameEveryRunAndKeepsOffTheRoad) {
  // Built twice from the same level, the scenery is the same to the vertex; no part of it is on
  // the road or in the air the car drives through: over the road there is only what stands
  // below its surface (the piers).
  for (int level : {5, 15, 25, 35}) {
    // The first run fills this and checks the scenery against the road; the second run only
    // compares itself with it.
    std::vector<std::pair<std::string, std::vector<vt::Vec3>>> first;
    for (int run = 0; run < 2; ++run) {
      vt::Engine e(vt::EngineConfig{"", false, false});
      vt::RenderSettings settings;
      e.setService<vt::RenderSettings>(&settings);
      vt::SceneObject& track = game::track::buildTrack(e, trackOf(level));
      auto scenery = sceneryOf(e);
      // Without some scenery the checks below would pass with nothing to look at.
      ASSERT_GT(scenery.size(), 5u);
      if (run == 0) {
        first = scenery;
        const auto& route = track.getComponent<game::track::TrackRoute>()->points;
        int checked = 0;
        for (const auto& [name, vertices] : scenery)
          for (vt::Vec3 v : vertices) {
            ++checked;
            for (size_t i = 0; i + 1 < route.size(); ++i) {
              // There is no road between this point and the next, so scenery may stand there at
              // any height.
              if (route[i].gapAfter) continue;
              const vt::Vec3 a = route[i].position, b = route[i + 1].position;
              // The vertex is projected onto the route segment in the ground plane, and t is
              // clamped so that the nearest point stays between the two ends. The lower bound on
              // l2 avoids a division by zero when two route points lie above each other.
              const float dx = b.x - a.x, dz = b.z - a.z, l2 = std::max(dx * dx + dz * dz, 1e-6f);
              const float t = std::clamp(((v.x - a.x) * dx + (v.z - a.z) * dz) / l2, 0.0f, 1.0f);
              const float px = a.x + dx * t - v.x, pz = a.z + dz * t - v.z;
              // Squared distance against squared half width: on a road 10 wide, a vertex more than
              // 5 from the centre line (over 25 squared) is beside the road and is passed over.
              if (px * px + pz * pz > route[i].width * route[i].width * 0.25f) continue;
              // The road height is interpolated along the segment. With ends at 0 and 4 and t at
              // 0.5 the surface is at 2, so the vertex has to stay below 1.7.
              const float surface = a.y + (b.y - a.y) * t;
              ASSERT_LT(v.y, surface - 0.3f) << "level " << level << ": " << name << " reaches onto the road near route point " << i << " at " << v.x << ", " << v.z << " (" << a.x << ", " << a.z << " to " << b.x << ", " << b.z << ")";
            }
          }
        EXPECT_GT(checked, 10000);
      } else {
        ASSERT_EQ(scenery.size(), first.size());
        // Objects are compared by index, so they must also be created in the same order each time,
        // not just end up with the same shapes.
        for (size_t k = 0; k < scenery.size(); ++k) {
          EXPECT_EQ(scenery[k].first, first[k].first);
          ASSERT_EQ(scenery[k].second.size(), first[k].second.size()) << scenery[k].first;
          for (size_t v = 0; v < scenery[k].second.size(); ++v)
            ASSERT_EQ(scenery[k].second[v], first[k].second[v]) << scenery[k].first << " vertex " << v;
        }
      }
    }
  }
}

// The height of the drawn road straight below `p`, from the road meshes' upward faces.
std::optional<float> drawnRoadBelow(vt::Engine& e, vt::Vec3 p) {
  // Stays empty when no upward face lies under the point, which callers can tell apart from a road
  // at height 0.
  std::optional<float> best;
  e.forEachObject([&](vt::SceneObject& o) {
    if (o.name().rfind("RoadLook", 0) != 0) return;
    const vt::Mesh& m = *o.getComponent<vt::MeshRenderer>()->mesh;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      const vt::Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
      const vt::Vec3 n = vt::cross(b - a, c - a);
      if (n.y <= 1e-6f) continue;  // only the surface, facing up
      // Barycentric test in the ground plane.
      auto side = [](vt::Vec3 u, vt::Vec3 v, vt::Vec3 q) { return (v.x - u.x) * (q.z - u.z) - (v.z - u.z) * (q.x - u.x); };
      const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
      const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
      if (neg && pos) continue;
      // Solves the triangle's plane for y at the point's x and z. With a at the origin, a normal
      // of (-1, 10, 0) and p.x at 5, y is 0.5. The division relies on the skip of faces whose n.y
      // is near zero.
      const float y = a.y - (n.x * (p.x - a.x) + n.z * (p.z - a.z)) / n.y;
      // Surfaces up to 0.5 above the point still count, so a road drawn slightly too high is
      // measured and not missed, while a deck further overhead is ignored. Of several candidates
      // the highest wins.
      if (y <= p.y + 0.5f && (!best || y > *best)) best = y;
    }
  });
  return best;
}

TEST(TrackLook, TheRoadDrawnIsTheRoadDriven) {
  // Turns, ramps and width changes: every collider's top, in the middle and near both edges, has
  // the drawn surface right there.
  vt::Engine e(vt::EngineConfig{"", false, false});
  vt::RenderSettings settings;
  e.setService<vt::RenderSettings>(&settings);
  game::track::buildTrack(e, trackOf(10));
  int checked = 0;
  // An ASSERT inside a lambda leaves only the lambda, so a point without drawn road is recorded
  // and the walk over the track goes on.
  auto expectDrawnAt = [&](vt::Vec3 top, const std::string& what) {
    std::optional<float> y = drawnRoadBelow(e, top);
    ASSERT_TRUE(y.has_value()) << what << " has no drawn road at " << top.x << ", " << top.z;
    EXPECT_NEAR(*y, top.y, 0.05f) << what;
    ++checked;
  };
  int curves = 0;
  e.forEachObject([&](vt::SceneObject& o) {
    if (o.tag() != "Track") return;
    const vt::Transform& t = o.transform();
    if (const auto* box = o.getComponent<vt::BoxCollider>()) {
      // The samples lie at the middle and at 5% of the width in from each edge: for a box 10 wide,
      // at -4.5, 0 and 4.5. Using the object's own up and right directions keeps them on the top
      // face of ramps and banked pieces too.
      for (float across : {-0.45f, 0.0f, 0.45f})
        expectDrawnAt(t.position() + t.rotation().up() * (box->size.y / 2) + t.rotation().right() * (box->size.x * across), o.name());
      return;
    }
    // A curve's slab: its top corners (the first two of every four) and the middle between them.
    const auto* mesh = o.getComponent<vt::MeshCollider>();
    ASSERT_NE(mesh, nullptr) << o.name() << " has no collider";
    ++curves;
    // The vertices are used without adding the object's transform, so a curve's collider has to
    // hold world coordinates. The step of four relies on each group starting with the left and
    // right top corners.
    for (size_t i = 0; i + 1 < mesh->vertices.size(); i += 4) {
      const vt::Vec3 l = mesh->vertices[i], r = mesh->vertices[i + 1];
      for (float k : {0.05f, 0.5f, 0.95f}) expectDrawnAt(l + (r - l) * k, o.name());
    }
  });
  EXPECT_GT(curves, 0) << "level 10 has turns";
  EXPECT_GT(checked, 100);
}

TEST_F(LevelTest, GlassBreaksIntoPiecesThatFlyOnAndFall) {
  startAndSettle(10);
  vt::SceneObject* glass = nullptr;
  e().forEachObject([&](vt::SceneObject& o) {
    if (!glass && o.tag() == "glassbreak") glass = &o;
  });
  ASSERT_NE(glass, nullptr);
  vt::SceneObject* broken = glass->child(0);
  ASSERT_NE(broken, nullptr);
  ASSERT_EQ(broken->name(), "BrokenGlass");
  // The contact is reported to the car, as the physics would do it, and the frame that follows
  // lets the break take effect before anything is read.
  touch(*glass);
  e().runFrames(1);
  EXPECT_FALSE(glass->getComponent<vt::MeshRenderer>()->isActiveAndEnabled()) << "the pane is gone";
  ASSERT_TRUE(broken->activeSelf());
  ASSERT_GE(broken->childCount(), 12u);
  std::vector<vt::Vec3> before;
  for (size_t i = 0; i < broken->childCount(); ++i) {
    vt::SceneObject* shard = broken->child(i);
    const vt::Mesh& m = *shard->getComponent<vt::MeshRenderer>()->mesh;
    // The extent is taken from the mesh's own coordinates; starting from the first vertex avoids
    // an artificial initial box that could survive into the result.
    vt::Vec3 lo = m.positions[0], hi = m.positions[0];
    for (vt::Vec3 p : m.positions) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    EXPECT_LT(std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z}), 3.0f) << "a shard, not a plank";
    // Positions are kept by child index, so the later comparison depends on the shards staying in
    // the same order under their parent.
    before.push_back(shard->transform().position());
  }
  e().advance(0.5);
  // Only the part of the movement along the pane's forward direction is measured, so falling or
  // spreading sideways cannot make up for a shard that does not fly on.
  const vt::Vec3 ahead = glass->transform().rotation().forward();
  for (size_t i = 0; i < before.size(); ++i) {
    const vt::Vec3 moved = broken->child(i)->transform().position() - before[i];
    EXPECT_GT(vt::dot(moved, ahead), 1.0f) << "shard " << i << " flies on along the road";
  }
  // Three and a half seconds after the break each shard must have been switched off.
  e().advance(3);
  for (size_t i = 0; i < broken->childCount(); ++i) EXPECT_FALSE(broken->child(i)->activeSelf()) << "shard " << i;
}

TEST(CarLooks, EveryCarOfTheCatalogueHasItsOwnLook) {
  const game::CarCatalog& catalog = game::carCatalog();
  ASSERT_TRUE(catalog.ok());
  std::set<int> families;
  std::set<std::pair<int, std::string>> combos;
  for (const vt::CarModel& m : catalog.cars) {
    const game::CarLookDef& look = game::carLookFor(m.name);
    // Comparing the name inside the look with the one asked for catches a look that belongs to
    // another car or to none.
    EXPECT_EQ(look.car, m.name) << "no look for " << m.name;
    families.insert(static_cast<int>(look.body));
  }
  EXPECT_GE(families.size(), 7u) << "every body family is used";
}

// The first surface a ray meets coming from `from` along `dir`: its normal, or nothing.
std::optional<vt::Vec3> firstFaceHit(const vt::Mesh& m, vt::Vec3 from, vt::Vec3 dir) {
  // Möller-Trumbore intersection: u and v place the hit inside the triangle and t is the distance
  // along the ray in lengths of dir. Triangles are accepted from both sides, because the caller
  // wants to learn about faces seen from behind.
  float best = 1e9f;
  std::optional<vt::Vec3> normal;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const vt::Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
    const vt::Vec3 e1 = b - a, e2 = c - a, p = vt::cross(dir, e2);
    const float det = vt::dot(e1, p);
    // A determinant near zero means the ray runs parallel to the triangle, and dividing by it
    // would give meaningless values.
    if (std::abs(det) < 1e-9f) continue;
    const vt::Vec3 s = from - a;
    const float u = vt::dot(s, p) / det;
    if (u < 0 || u > 1) continue;
    const vt::Vec3 q = vt::cross(s, e1);
    const float v = vt::dot(dir, q) / det, t = vt::dot(e2, q) / det;
    // Hits behind the start or no nearer than the best so far are dropped, so the order of the
    // triangles does not decide the result, except between equal distances, where the earlier one
    // stays.
    if (v < 0 || u + v > 1 || t <= 0 || t >= best) continue;
    best = t;
    // The normal follows the winding and is not normalised; its sign against the ray is all that
    // callers may rely on.
    normal = vt::cross(e1, e2);
  }
  return normal;
}

TEST(CarLooks, EveryBodyIsClosedAndFacesOutward) {
  // Rays from above, from the sides and from the ends onto every car: the first face each one
  // meets turns towards it. A face wound inward is culled by the renderer and shows the car's
  // inside (a hole in a fender over the wheel); so does a gap between the shapes.
  const game::CarCatalog& catalog = game::carCatalog();
  ASSERT_TRUE(catalog.ok());
  for (const vt::CarModel& model : catalog.cars) {
    const vt::CarGeometry g = vt::CarGeometry::of(model);
    // The ground is where the wheels touch at rest. With a wheel point at 0.1, a suspension rest
    // of 0.3 and a radius of 0.35 it lies at -0.55, and the heights of the rays below are counted
    // from it.
    const float ground = g.wheelPoints[0].y - g.suspensionRest - g.wheelRadius;
    const game::CarMeshes meshes = game::buildCarBody(game::carLookFor(model.name), model, g, ground);
    const vt::Mesh& m = *meshes.body;
    int hits = 0, wrong = 0;
    std::string where;
    auto probe = [&](vt::Vec3 from, vt::Vec3 dir) {
      if (auto n = firstFaceHit(m, from, dir)) {
        ++hits;
        // An outward face points against the ray: a downward ray (0, -1, 0) on a roof with normal
        // (0, 1, 0) gives -1. Zero or more means the back of a face was met. A ray that hits
        // nothing is counted neither way.
        if (vt::dot(*n, dir) >= 0) {
          ++wrong;
          if (where.empty()) where = std::to_string(from.x) + ", " + std::to_string(from.y) + ", " + std::to_string(from.z);
        }
      }
    };
    // Half the width and half the length, so the grids below cover the model's footprint and the
    // side and end rays start 2 beyond it.
    const float hw = model.size.x * 0.5f, hl = model.size.z * 0.5f;
    // The small odd offsets keep the rays off the centre line and off edges at round coordinates,
    // where rounding could let a ray slip between two triangles.
    for (float x = -hw; x <= hw; x += 0.1f)
      for (float z = -hl; z <= hl; z += 0.1f) probe({x + 0.013f, ground + 4, z + 0.007f}, {0, -1, 0});
    // For each sign s the ray starts outside that flank and points back inward: s = -1 starts at
    // negative x and travels towards positive x.
    for (float y = ground + 0.3f; y < ground + 2; y += 0.1f)
      for (float z = -hl; z <= hl; z += 0.1f)
        for (float s : {-1.0f, 1.0f}) probe({s * (hw + 2), y + 0.013f, z + 0.019f}, {-s, 0, 0});
    for (float y = ground + 0.3f; y < ground + 2; y += 0.1f)
      for (float x = -hw; x <= hw; x += 0.1f)
        for (float s : {-1.0f, 1.0f}) probe({x + 0.013f, y + 0.011f, s * (hl + 2)}, {0, 0, -s});
    // Since misses are not counted as wrong, this floor is what fails a body that is missing or
    // far too small.
    EXPECT_GT(hits, 500) << model.name;
    EXPECT_EQ(wrong, 0) << model.name << ": " << wrong << " of " << hits << " rays meet a face from behind, first from " << where;
  }
}

TEST(CarLooks, ABadLookFallsBackToAPlainHatchback) {
  struct Case {
    const char* json;
    game::BodyFamily body;
    bool stripes;
  };
  // Each field falls back on its own. A family that is known survives a malformed trim, as with
  // the buggy, while an unknown family, a missing look or a look that is not an object gives the
  // hatchback. Stripes given as text count as false.
  const Case cases[] = {
      {R"({"cars":[{"name":"A","look":{"body":"van","stripes":true}}]})", game::BodyFamily::Van, true},
      {R"({"cars":[{"name":"A"}]})", game::BodyFamily::Hatchback, false},
      {R"({"cars":[{"name":"A","look":{"body":"tank","stripes":"yes"}}]})", game::BodyFamily::Hatchback, false},
      {R"({"cars":[{"name":"A","look":{"body":"buggy","trim":[1,"x",0]}}]})", game::BodyFamily::Buggy, false},
      {R"({"cars":[{"name":"A","look":7}]})", game::BodyFamily::Hatchback, false},
  };
  for (const Case& c : cases) {
    const std::vector<game::CarLookDef> looks = game::parseCarLooks(c.json);
    // A bad look must not drop the car from the list; only text that is not JSON at all yields an
    // empty one.
    ASSERT_EQ(looks.size(), 1u) << c.json;
    EXPECT_EQ(looks[0].car, "A");
    EXPECT_EQ(looks[0].body, c.body) << c.json;
    EXPECT_EQ(looks[0].stripes, c.stripes) << c.json;
  }
  EXPECT_TRUE(game::parseCarLooks("not json").empty());
}

}  // namespace
}  // namespace level_test

namespace level_test {
namespace {

// The car is placed by hand at three spots, with two frames after each so that the gate's update
// sees it there. The order matters: both spots that must not light the flags come before the one
// that does, since the glow is compared with the level read at the start.
TEST_F(LevelTest, SaveGateFlagsLightOnceTheCarHasDrivenThrough) {
  startAndSettle(10);
  vt::SceneObject* flags = e().find("SaveFlags1", true);
  ASSERT_NE(flags, nullptr);
  auto* look = flags->getComponent<vt::MeshRenderer>();
  ASSERT_NE(look, nullptr);
  const float before = look->emission;
  const vt::Transform& gate = flags->transform();
  const vt::Vec3 ahead = gate.rotation().forward(), up{0, 1, 0};
  // Beside the gate, outside its opening, then in front of it: nothing lights yet.
  carObject().transform().setPosition(gate.position() + gate.rotation().right() * 40 + ahead * 2 + up);
  e().runFrames(2);
  carObject().transform().setPosition(gate.position() - ahead * 6 + up);
  e().runFrames(2);
  EXPECT_EQ(look->emission, before);
  // From 6 before the gate to 3 beyond it, on the centre line: this move passes through the
  // opening. The first spot was also beyond the gate, by 2, but 40 to the side, so being past it
  // is not enough.
  carObject().transform().setPosition(gate.position() + ahead * 3 + up);
  e().runFrames(2);
  EXPECT_GT(look->emission, before) << "driven through: the flags glow";
}

}  // namespace
}  // namespace level_test
