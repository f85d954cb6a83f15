/*
 * Gives each child a velocity and spin when enabled, then moves the children by hand every frame.
 * Entry i of the piece list belongs to child i, so the children's order must hold while they fly;
 * hiding pieces instead of removing them keeps the two in step.
 */
#include "engine/visuals/shatter.h"

#include "engine/scene/engine.h"

namespace vt {

void Shatter::onEnable() {
  age_ = 0;
  pieces_.clear();
  const Quat turn = gameObject().transform().rotation();
  size_t n = 0;
  for (SceneObject* piece = gameObject().child(0); piece; piece = gameObject().child(++n)) {
    // A steady spread per piece: the same break every time, nothing random to replay.
    const float a = static_cast<float>((n * 37) % 11) / 5.0f - 1, b = static_cast<float>((n * 53) % 7) / 3.0f - 1,
                c = static_cast<float>((n * 19) % 5) / 2.0f - 1;
    // The factors stay within -1 to 1. Piece 1 gets a = -0.2, b = 0.33 and c = 1, which with the
    // default push and spread makes about (-0.8, 3.67, 11) before turning.
    const Vec3 local = push + Vec3{a * spread, b * spread * 0.5f, c * spread * 0.5f};
    pieces_.push_back({turn * local, Vec3{a * 400, b * 300, c * 500}});
    piece->setActive(true);
  }
}

void Shatter::update() {
  const float dt = static_cast<float>(engine().time().deltaTime());
  if (dt <= 0) return;
  age_ += dt;
  for (size_t i = 0; i < pieces_.size(); ++i) {
    SceneObject* piece = gameObject().child(i);
    if (!piece) break;
    Piece& p = pieces_[i];
    p.velocity.y -= 9.81f * dt;
    Transform& t = piece->transform();
    t.setPosition(t.position() + p.velocity * dt);
    t.rotateLocal(p.spin * dt);
    if (age_ > seconds) piece->setActive(false);
  }
}

}  // namespace vt
