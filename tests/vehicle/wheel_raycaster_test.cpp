// The wheel rays are cast against a list of nearby bodies gathered once a tick, and small meshes
// are tested triangle by triangle. Whatever the shortcut, each ray must meet what Bullet's own
// world ray test meets: the same body, at the same distance, with the same normal.
#include <gtest/gtest.h>

#include "engine/physics/bullet_math.h"
#include "engine/vehicle/wheel_raycaster.h"
#include "tests/physics/physics_fixture.h"

namespace vt::test {
namespace {

class WheelRaycasterTest : public PhysicsTest {
 protected:
  // A flat grid of quads `cells` a side, one metre each, centred on the object.
  SceneObject& grid(const std::string& name, Vec3 at, Quat rotation, int cells) {
    SceneObject& o = e().createObject(name);
    o.transform().setPosition(at);
    o.transform().setRotation(rotation);
    auto& mesh = o.addComponent<MeshCollider>();
    const float h = cells * 0.5f;
    for (int z = 0; z <= cells; ++z)
      for (int x = 0; x <= cells; ++x) mesh.vertices.push_back({x - h, 0, z - h});
    for (int z = 0; z < cells; ++z)
      for (int x = 0; x < cells; ++x) {
        uint32_t a = z * (cells + 1) + x, b = a + 1, c = a + cells + 1, d = c + 1;
        mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
      }
    return o;
  }

  btRigidBody* body(SceneObject& o) { return world->bulletBody(o); }
};

struct Ray {
  const char* what;
  Vec3 from, to;
  bool hits;
};

TEST_F(WheelRaycasterTest, GatheredRaysMeetWhatTheWorldRayTestMeets) {
  grid("SmallTilted", {0, 0, 0}, Quat::fromEuler({12, 30, 0}), 2);  // 8 triangles
  grid("Large", {10, -1, 0}, Quat::fromEuler({0, 0, 0}), 12);       // 288 triangles
  SceneObject& block = e().createObject("Block");
  block.transform().setPosition({-8, 0, 0});
  block.addComponent<BoxCollider>().size = {2, 2, 2};
  SceneObject& chassis = box("Chassis", {0, 3, 0}, 1.0f);
  trigger("Gate", "Trig", {0, 1, 0}, {4, 4, 4});
  world->stepOnce();
  btRigidBody* self = body(chassis);
  ASSERT_NE(self, nullptr);

  const Ray rays[] = {
      {"small tilted mesh", {0.3f, 2, 0.2f}, {0.3f, -2, 0.2f}, true},
      {"small mesh from below", {-0.2f, -2, 0.1f}, {-0.2f, 2, 0.1f}, true},
      {"large mesh", {12, 1, 3}, {12, -3, 3}, true},
      {"box", {-8.5f, 2, 0.5f}, {-8.5f, -2, 0.5f}, true},
      {"box from inside", {-8.5f, 0.5f, 0.5f}, {-8.5f, -2, 0.5f}, false},
      {"through the chassis and the trigger only", {0, 3.4f, 0}, {0, 1.2f, 0}, false},
      {"nothing", {30, 2, 30}, {30, -2, 30}, false},
      {"a ray longer than the gathered box", {12, 8, 3}, {12, -8, 3}, true},
  };
  btVector3 min(-9, -3, -1), max(13, 4, 4);
  WheelRaycaster gathered(world->bullet(), self);
  WheelRaycaster plain(world->bullet(), self);
  gathered.gather(min, max);
  for (const Ray& r : rays) {
    SCOPED_TRACE(r.what);
    btVehicleRaycaster::btVehicleRaycasterResult a, b;
    void* hitA = gathered.castRay(toBt(r.from), toBt(r.to), a);
    void* hitB = plain.castRay(toBt(r.from), toBt(r.to), b);
    ASSERT_EQ(hitA, hitB);
    ASSERT_EQ(hitA != nullptr, r.hits);
    if (!hitA) continue;
    EXPECT_NEAR(a.m_distFraction, b.m_distFraction, 1e-5f);
    EXPECT_LT((a.m_hitNormalInWorld - b.m_hitNormalInWorld).length(), 1e-5f);
    EXPECT_LT((a.m_hitPointInWorld - b.m_hitPointInWorld).length(), 1e-4f);
  }
}

}  // namespace
}  // namespace vt::test
