#include "engine/core/math.h"

#include <algorithm>

namespace vt {

namespace {
float wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r;
}
}  // namespace

Vec3 Quat::euler() const {
  // Inverse of fromEuler (Y * X * Z): pitch from the forward vector's height, heading from its
  // horizontal direction, roll from where the right vector ended up.
  Vec3 f = forward();
  float pitch = std::asin(std::clamp(-f.y, -1.0f, 1.0f));
  float heading, roll;
  if (std::abs(f.y) < 0.9999f) {
    heading = std::atan2(f.x, f.z);
    Vec3 r = right();
    // The right vector after heading and pitch only, then roll measured against it.
    Quat hp = angleAxis(heading * kRadToDeg, Vec3::up()) * angleAxis(pitch * kRadToDeg, Vec3::right());
    Vec3 r0 = hp.right();
    Vec3 u0 = hp.up();
    roll = std::atan2(dot(r, u0), dot(r, r0));
  } else {
    // Looking straight up or down: fold roll into heading.
    Vec3 r = right();
    heading = std::atan2(-r.z, r.x);
    roll = 0;
  }
  return {wrap360(pitch * kRadToDeg), wrap360(heading * kRadToDeg), wrap360(roll * kRadToDeg)};
}

Quat Quat::lookRotation(Vec3 dir, Vec3 up) {
  Vec3 f = dir.normalized();
  if (f.lengthSquared() < 1e-12f) return {};
  Vec3 r = cross(up, f);
  if (r.lengthSquared() < 1e-10f) r = cross(Vec3::forward(), f);
  r = r.normalized();
  Vec3 u = cross(f, r);
  // Rotation matrix with columns r, u, f to quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quat slerp(Quat a, Quat b, float t) {
  float d = a.dotq(b);
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  if (d > 0.9995f) return lerp(a, b, t);
  float theta = std::acos(std::clamp(d, -1.0f, 1.0f));
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
      .normalized();
}

float angleBetween(Quat a, Quat b) {
  float d = std::min(std::abs(a.dotq(b)), 1.0f);
  return 2.0f * std::acos(d) * kRadToDeg;
}

}  // namespace vt
