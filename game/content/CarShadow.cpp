#include "game/content/CarShadow.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/engine.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_world.h"

namespace game {

namespace {

constexpr float kReach = 40;          // metres below the car that the shadow still shows
constexpr float kBaseAlpha = 0.55f;

// A rounded rectangle: dark in the middle, fading to nothing at its rim.
std::shared_ptr<const vt::Mesh> shadowMesh(float width, float length) {
  auto m = std::make_shared<vt::Mesh>();
  constexpr int kSides = 16;
  const vt::Vec3 up{0, 1, 0};
  m->positions.push_back({});
  m->normals.push_back(up);
  m->colors.push_back({0, 0, 0, 1});
  for (int ring = 0; ring < 2; ++ring) {
    const float scale = ring == 0 ? 0.7f : 1.0f;
    for (int i = 0; i < kSides; ++i) {
      const float a = 2 * vt::kPi * i / kSides;
      // A squarish ellipse: corners reach further than an ellipse would.
      const float c = std::cos(a), s = std::sin(a);
      const float k = 1 / std::pow(std::pow(std::abs(c), 3.0f) + std::pow(std::abs(s), 3.0f), 1 / 3.0f);
      m->positions.push_back({c * k * width * 0.55f * scale, 0, s * k * length * 0.53f * scale});
      m->normals.push_back(up);
      m->colors.push_back({0, 0, 0, ring == 0 ? 1.0f : 0.0f});
    }
  }
  // Faces up, wound as the other meshes are (cross(b - a, c - a) points to the front).
  for (uint32_t i = 0; i < kSides; ++i) {
    uint32_t a = 1 + i, b = 1 + (i + 1) % kSides, oa = a + kSides, ob = b + kSides;
    for (uint32_t v : {0u, b, a, a, b, ob, a, ob, oa}) m->indices.push_back(v);
  }
  return m;
}

// The closest solid hit that is not the car itself.
struct BelowCar : btCollisionWorld::ClosestRayResultCallback {
  BelowCar(const btVector3& from, const btVector3& to, const btCollisionObject* self)
      : ClosestRayResultCallback(from, to), self_(self) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (static_cast<const btCollisionObject*>(proxy->m_clientObject) == self_) return false;
    return ClosestRayResultCallback::needsCollision(proxy);
  }
  const btCollisionObject* self_;
};

}  // namespace

void CarShadow::setUp(float width, float length, float groundBelowOrigin) {
  look_ = &gameObject().addComponent<vt::MeshRenderer>();
  look_->mesh = shadowMesh(width, length);
  look_->color = {1, 1, 1, kBaseAlpha};
  look_->emission = 1;
  ground_ = groundBelowOrigin;
}

void CarShadow::lateUpdate() {
  vt::SceneObject* car = gameObject().parent();
  vt::PhysicsWorld* world = vt::PhysicsWorld::of(engine());
  if (!look_ || !car || !world) return;
  const vt::Transform& t = car->transform();
  const vt::Vec3 from = t.position();
  const vt::Vec3 to = from + vt::Vec3{0, -kReach, 0};
  BelowCar hit(vt::toBt(from), vt::toBt(to), world->findBulletBody(car->id()));
  world->bullet().rayTest(vt::toBt(from), vt::toBt(to), hit);
  if (!hit.hasHit()) {
    height_ = 1e9f;
    look_->setEnabled(false);
    return;
  }
  look_->setEnabled(true);
  const vt::Vec3 at = vt::toVt(hit.m_hitPointWorld), normal = vt::toVt(hit.m_hitNormalWorld).normalized();
  // Higher up, the patch shrinks a little and fades.
  const float height = std::max(0.0f, from.y - at.y + ground_);
  height_ = height;
  const float fade = std::clamp(1 - height / 12, 0.15f, 1.0f);
  look_->color.a = kBaseAlpha * fade;
  vt::Vec3 forward = t.rotation().forward();
  forward = (forward - normal * vt::dot(forward, normal)).normalized();
  if (forward.lengthSquared() < 0.5f) forward = vt::Vec3::forward();
  gameObject().transform().setPositionAndRotation(at + normal * 0.04f, vt::Quat::lookRotation(forward, normal));
  const float size = 0.8f + 0.2f * fade;
  gameObject().transform().setLocalScale({size, 1, size});
}

}  // namespace game
