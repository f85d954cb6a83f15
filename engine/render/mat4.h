#pragma once
// Column-major 4x4 matrices for the renderer, laid out as OpenGL expects them.
#include <cmath>

#include "engine/core/math.h"

namespace vt {

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }

  Mat4 operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
      for (int rw = 0; rw < 4; ++rw) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += at(rw, k) * o.at(k, c);
        r.at(rw, c) = s;
      }
    return r;
  }

  // Scale, then rotate, then translate: the world matrix of a transform.
  static Mat4 trs(Vec3 t, Quat q, Vec3 s) {
    Mat4 r;
    Vec3 x = q * Vec3{s.x, 0, 0}, y = q * Vec3{0, s.y, 0}, z = q * Vec3{0, 0, s.z};
    r.at(0, 0) = x.x; r.at(1, 0) = x.y; r.at(2, 0) = x.z;
    r.at(0, 1) = y.x; r.at(1, 1) = y.y; r.at(2, 1) = y.z;
    r.at(0, 2) = z.x; r.at(1, 2) = z.y; r.at(2, 2) = z.z;
    r.at(0, 3) = t.x; r.at(1, 3) = t.y; r.at(2, 3) = t.z;
    return r;
  }

  // A view matrix for a camera at `eye` with rotation `q`. The game's world is left-handed (+X
  // right, +Y up, +Z forward); OpenGL looks down -Z, so the view mirrors Z, which also mirrors
  // the winding of every triangle on screen (the renderer culls accordingly).
  static Mat4 view(Vec3 eye, Quat q) {
    Vec3 f = q.forward(), u = q.up(), rgt = q.right();
    Mat4 r;
    r.at(0, 0) = rgt.x; r.at(0, 1) = rgt.y; r.at(0, 2) = rgt.z; r.at(0, 3) = -dot(rgt, eye);
    r.at(1, 0) = u.x;   r.at(1, 1) = u.y;   r.at(1, 2) = u.z;   r.at(1, 3) = -dot(u, eye);
    r.at(2, 0) = -f.x;  r.at(2, 1) = -f.y;  r.at(2, 2) = -f.z;  r.at(2, 3) = dot(f, eye);
    return r;
  }

  // An orthographic projection of the box [l, r] x [b, t] x [-n, -f] in view space.
  static Mat4 orthographic(float l, float r, float b, float t, float n, float f) {
    Mat4 o;
    o.at(0, 0) = 2 / (r - l);
    o.at(1, 1) = 2 / (t - b);
    o.at(2, 2) = -2 / (f - n);
    o.at(0, 3) = -(r + l) / (r - l);
    o.at(1, 3) = -(t + b) / (t - b);
    o.at(2, 3) = -(f + n) / (f - n);
    return o;
  }

  static Mat4 perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    Mat4 r;
    float f = 1.0f / std::tan(fovYDegrees * kDegToRad / 2);
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    r.at(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
    r.at(2, 3) = 2 * farPlane * nearPlane / (nearPlane - farPlane);
    r.at(3, 2) = -1;
    r.at(3, 3) = 0;
    return r;
  }
};

}  // namespace vt
