// The shapes the look is built from: every face must face outward, or the renderer, which culls
// back faces, shows the inside of a shape (a wheel's cap turned inward drew as a sliver).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/engine.h"
#include "engine/visuals/mesh_builder.h"
#include "engine/visuals/particles.h"

namespace {

using vt::MeshBuilder;
using vt::Vec3;

// For a convex shape around `centre`: each triangle's front (cross(b - a, c - a)) points away
// from the centre, and the stored normals agree with it.
void expectFacesOutward(const vt::Mesh& m, Vec3 centre, const std::string& what) {
  // Without this check an index-free mesh would skip the loop below and pass with nothing tested.
  // A failed ASSERT leaves only this function, so the caller's remaining shapes are still tried.
  ASSERT_FALSE(m.indices.empty()) << what;
  ASSERT_EQ(m.colors.size(), m.positions.size()) << what;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
    const Vec3 front = vt::cross(b - a, c - a);
    // The cross product's length is twice the triangle's area, so this skips slivers whose front
    // has no dependable direction.
    if (front.lengthSquared() < 1e-10f) continue;
    const Vec3 mid = (a + b + c) * (1.0f / 3);
    EXPECT_GT(vt::dot(front, mid - centre), 0) << what << ": triangle " << i / 3 << " faces inward";
    // Winding decides culling, while the stored normal is separate data, so the two can disagree.
    // Only the triangle's first corner is compared.
    EXPECT_GT(vt::dot(front, m.normals[m.indices[i]]), 0) << what << ": normal " << i / 3;
  }
}

TEST(MeshBuilder, ConvexShapesFaceOutward) {
  struct Case {
    const char* what;
    std::function<void(MeshBuilder&)> add;
    Vec3 centre;
  };
  // Each centre must lie inside its shape, as the outward test measures from it: the cone stands
  // from y 0 to 3, so y 1 is within. The star is not convex, but its faces all look away from its
  // middle, so the test still holds.
  const Case cases[] = {
      {"box", [](MeshBuilder& b) { b.box({1, 2, 3}, {2, 1, 4}, vt::Quat::fromEuler({10, 30, 0})); }, {1, 2, 3}},
      {"wheel", [](MeshBuilder& b) { b.cylinderX({0, 0.4f, 0}, 0.4f, 0.3f, 14); }, {0, 0.4f, 0}},
      {"cone", [](MeshBuilder& b) { b.cylinderY({}, 2, 0, 3, 7); }, {0, 1, 0}},
      {"frustum", [](MeshBuilder& b) { b.cylinderY({}, 2, 1, 3, 9); }, {0, 1.5f, 0}},
      {"star", [](MeshBuilder& b) { b.star({}, 1, 0.45f, 0.3f, 5); }, {}},
      {"extruded outline",
       [](MeshBuilder& b) { b.extrudeX({{-1, 0}, {1, 0}, {1, 0.5f}, {0.4f, 1}, {-1, 1}}, -0.8f, 0.8f); },
       {0, 0.5f, 0}},
      {"placed box", [](MeshBuilder& b) { b.place({5, 0, 0}, vt::Quat::fromEuler({0, 90, 0})).box({}, {1, 1, 1}); },
       {5, 0, 0}},
  };
  for (const Case& c : cases) {
    MeshBuilder b;
    c.add(b);
    expectFacesOutward(*b.build(), c.centre, c.what);
  }
}

TEST(MeshBuilder, ColoursAndBakedShadeFollowWhatWasAsked) {
  MeshBuilder b;
  // The shade runs from a factor of 0.5 at y 0 to none at y 1, where the box has its top.
  b.shadeBelow(0, 1, 0.5f).color({1, 0, 0, 1}).box({0, 0.5f, 0}, {1, 1, 1});
  auto m = b.build();
  float darkest = 1, brightest = 0;
  for (size_t i = 0; i < m->positions.size(); ++i) {
    const vt::Color c = m->colors[i].color();
    EXPECT_EQ(c.g, 0);
    darkest = std::min(darkest, c.r);
    brightest = std::max(brightest, c.r);
    if (m->positions[i].y > 0.99f) {
      EXPECT_FLOAT_EQ(c.r, 1) << "the top is not shaded";
    }
  }
  // Half of 255 is 127.5, which a byte cannot hold: 127 or 128 reads back as about 0.498 or 0.502,
  // hence the tolerance of one step.
  EXPECT_NEAR(darkest, 0.5f, 1.0f / 255) << "the foot takes the full shade (to a byte)";
  EXPECT_FLOAT_EQ(brightest, 1);
  EXPECT_TRUE(b.empty()) << "build() starts the builder afresh";
}

TEST(Particles, EmittedSpecksMoveFallAndExpire) {
  vt::Engine e(vt::EngineConfig{"", false, false});
  vt::SceneObject& o = e.createObject("Fx");
  auto& system = o.addComponent<vt::ParticleSystem>();
  system.maxParticles = 5;
  vt::ParticleBurst burst;
  // Eight specks against a limit of five, so a single emit already overflows the system.
  burst.count = 8;
  burst.velocity = {0, 5, 0};
  burst.spread = 0;
  burst.life = 1;
  system.emit({0, 10, 0}, burst);
  EXPECT_EQ(system.particles().size(), 5u) << "a full system drops its oldest";
  e.advance(0.5);
  // Half a second into a life of one second, specks must remain; the ASSERT also guards the index
  // below.
  ASSERT_FALSE(system.particles().empty());
  EXPECT_GT(system.particles()[0].position.y, 10) << "thrown up";
  // This brings the total to 1.5 seconds, past the life of 1.
  e.advance(1.0);
  EXPECT_TRUE(system.particles().empty()) << "gone after their life";
}

}  // namespace
