#include "game/content/CarShadow.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_world.h"

namespace game {

namespace {

constexpr float kReach = 40;          // metres below the car that the shadow still shows
constexpr float kBaseAlpha = 0.55f;

// The polygon moved outward by `by` metres along its edges' normals (inward when negative).
std::vector<vt::ProfilePoint> offset(const std::vector<vt::ProfilePoint>& o, float by) {
  const size_t n = o.size();
  std::vector<vt::ProfilePoint> out;
  auto normal = [&](size_t i) {  // of the edge from corner i to i + 1, outward for a counter-clockwise outline
    const vt::ProfilePoint a = o[i], b = o[(i + 1) % n];
    const float dz = b.z - a.z, dy = b.y - a.y, l = std::max(std::sqrt(dz * dz + dy * dy), 1e-5f);
    return vt::ProfilePoint{dy / l, -dz / l};
  };
  for (size_t i = 0; i < n; ++i) {
    const vt::ProfilePoint a = normal((i + n - 1) % n), b = normal(i);
    const float k = by / std::max(1 + a.z * b.z + a.y * b.y, 0.2f);
    out.push_back({o[i].z + (a.z + b.z) * k, o[i].y + (a.y + b.y) * k});
  }
  return out;
}

// A soft patch in the body's plan: dark inside, fading to nothing a little past its rim, with
// darker spots where the tyres touch the road. Points are (x, z) as ProfilePoint's (z, y).
std::shared_ptr<const vt::Mesh> shadowMesh(const std::vector<vt::ProfilePoint>& rightHalf,
                                           const std::vector<vt::ProfilePoint>& wheels, float wheelRadius) {
  auto m = std::make_shared<vt::Mesh>();
  const vt::Vec3 up{0, 1, 0};
  auto vertex = [&](float x, float z, float alpha) {
    m->positions.push_back({x, 0, z});
    m->normals.push_back(up);
    m->colors.push_back(vt::Rgba8::from({0, 0, 0, alpha}));
    return static_cast<uint32_t>(m->positions.size() - 1);
  };
  // The whole outline, counter-clockwise seen from above with x as "z" and z as "y".
  std::vector<vt::ProfilePoint> outline;
  for (vt::ProfilePoint p : rightHalf) outline.push_back({p.z, p.y});
  for (auto it = rightHalf.rbegin(); it != rightHalf.rend(); ++it) outline.push_back({-it->z, it->y});
  // Faces up, wound as the other meshes are (cross(b - a, c - a) points to the front).
  auto band = [&](const std::vector<vt::ProfilePoint>& inner, float innerAlpha, const std::vector<vt::ProfilePoint>& outer,
                  float outerAlpha, float cx, float cz) {
    const uint32_t centre = vertex(cx, cz, innerAlpha);
    const size_t n = inner.size();
    std::vector<uint32_t> in, out;
    for (size_t i = 0; i < n; ++i) {
      in.push_back(vertex(inner[i].z, inner[i].y, innerAlpha));
      out.push_back(vertex(outer[i].z, outer[i].y, outerAlpha));
    }
    for (size_t i = 0; i < n; ++i) {
      const size_t j = (i + 1) % n;
      const vt::Vec3 a = m->positions[in[i]], b = m->positions[in[j]];
      // Each triangle is wound so it faces up, whichever way the outline runs.
      const bool flip = vt::cross(b - a, m->positions[centre] - a).y < 0;
      auto tri = [&](uint32_t p, uint32_t q, uint32_t r) {
        m->indices.push_back(p);
        m->indices.push_back(flip ? r : q);
        m->indices.push_back(flip ? q : r);
      };
      tri(in[i], in[j], centre);
      tri(in[i], out[j], in[j]);
      tri(in[i], out[i], out[j]);
    }
  };
  band(offset(outline, -0.15f), 1, offset(outline, 0.3f), 0, 0, 0);
  for (vt::ProfilePoint w : wheels) {
    std::vector<vt::ProfilePoint> inner, outer;
    for (int i = 0; i < 8; ++i) {
      const float a = 2 * vt::kPi * i / 8;
      const float x = std::cos(a) * 0.2f, z = std::sin(a) * wheelRadius * 0.8f;
      inner.push_back({w.z + x * 0.4f, w.y + z * 0.4f});
      outer.push_back({w.z + x, w.y + z});
    }
    band(inner, 0.7f, outer, 0, w.z, w.y);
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

void CarShadow::setUp(const std::vector<vt::ProfilePoint>& rightHalf, const std::vector<vt::ProfilePoint>& wheels,
                      float wheelRadius, float groundBelowOrigin) {
  look_ = &gameObject().addComponent<vt::MeshRenderer>();
  look_->mesh = shadowMesh(rightHalf, wheels, wheelRadius);
  // Until a ray finds what lies below (or where there is no physics, as in a showroom), the
  // patch lies where the wheels touch the ground.
  gameObject().transform().setLocalPosition({0, groundBelowOrigin + 0.02f, 0});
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
