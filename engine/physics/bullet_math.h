#pragma once
// Conversions between the engine's small math types and Bullet's, kept in one place so the rest
// of the engine never needs to know which physics library sits underneath.
#include <btBulletDynamicsCommon.h>

#include "engine/core/math.h"

namespace vt {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBt(Vec3 p, Quat q) { return btTransform(toBt(q), toBt(p)); }
inline Vec3 toVt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat toVt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace vt
