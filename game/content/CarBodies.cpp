#include "game/content/CarBodies.h"

#include <algorithm>
#include <vector>

#include "engine/visuals/mesh_builder.h"

namespace game {

namespace {

using vt::ProfilePoint;

struct Family {
  std::vector<ProfilePoint> lower;  // z as a share of the length, y in metres above the road
  std::vector<ProfilePoint> cabin;  // empty: an open car; edge 1 is the windscreen, edge 3 the rear window
  float cabinWidth = 0.84f;         // of the body's width
  bool rearGlass = true;
};

Family familyOf(BodyFamily f) {
  switch (f) {
    case BodyFamily::Coupe:
      return {{{-0.5f, 0.36f}, {0.5f, 0.34f}, {0.5f, 0.62f}, {0.12f, 0.78f}, {-0.5f, 0.82f}},
              {{-0.46f, 0.78f}, {0.14f, 0.76f}, {-0.08f, 1.2f}, {-0.3f, 1.2f}}, 0.82f, true};
    case BodyFamily::Sports:
      return {{{-0.5f, 0.34f}, {0.5f, 0.3f}, {0.52f, 0.44f}, {0.08f, 0.68f}, {-0.5f, 0.74f}},
              {{-0.34f, 0.68f}, {0.1f, 0.66f}, {-0.1f, 1.06f}, {-0.24f, 1.06f}}, 0.74f, true};
    case BodyFamily::Pickup:
      return {{{-0.5f, 0.42f}, {0.5f, 0.42f}, {0.5f, 0.86f}, {0.3f, 0.98f}, {-0.5f, 0.98f}},
              {{-0.04f, 0.96f}, {0.27f, 0.96f}, {0.12f, 1.62f}, {-0.04f, 1.62f}}, 0.88f, true};
    case BodyFamily::Van:
      return {{{-0.5f, 0.4f}, {0.5f, 0.4f}, {0.5f, 0.9f}, {0.4f, 1.04f}, {-0.5f, 1.04f}},
              {{-0.5f, 1.02f}, {0.38f, 1.02f}, {0.24f, 1.96f}, {-0.5f, 1.96f}}, 0.96f, false};
    case BodyFamily::Truck:
      return {{{-0.5f, 0.48f}, {0.5f, 0.48f}, {0.5f, 0.96f}, {0.3f, 1.06f}, {-0.5f, 1.06f}},
              {{-0.48f, 1.04f}, {0.26f, 1.04f}, {0.13f, 1.76f}, {-0.46f, 1.76f}}, 0.9f, true};
    case BodyFamily::Buggy:
      return {{{-0.46f, 0.42f}, {0.46f, 0.42f}, {0.5f, 0.6f}, {0.2f, 0.74f}, {-0.46f, 0.8f}}, {}, 0, false};
    case BodyFamily::Hatchback:
    default:
      return {{{-0.5f, 0.36f}, {0.5f, 0.36f}, {0.5f, 0.72f}, {0.28f, 0.86f}, {-0.5f, 0.9f}},
              {{-0.47f, 0.86f}, {0.26f, 0.85f}, {0.02f, 1.42f}, {-0.44f, 1.42f}}, 0.86f, true};
  }
}

// In metres: z times the length, y above the car's origin.
std::vector<ProfilePoint> toMetres(const std::vector<ProfilePoint>& o, float length, float ground) {
  std::vector<ProfilePoint> m;
  for (ProfilePoint p : o) m.push_back({p.z * length, p.y + ground});
  return m;
}

// The outline drawn inward by `margin` towards its centre, and not below `floor`: a side window.
std::vector<ProfilePoint> inset(const std::vector<ProfilePoint>& o, float margin, float floor) {
  ProfilePoint c;
  for (ProfilePoint p : o) {
    c.z += p.z / static_cast<float>(o.size());
    c.y += p.y / static_cast<float>(o.size());
  }
  std::vector<ProfilePoint> in;
  for (ProfilePoint p : o) {
    auto toward = [margin](float v, float centre) {
      return v > centre ? std::max(centre, v - margin) : std::min(centre, v + margin);
    };
    in.push_back({toward(p.z, c.z), std::max(toward(p.y, c.y), floor)});
  }
  return in;
}

// A flat polygon on the car's side at `x`, facing outward (+X when x > 0).
void sidePanel(vt::MeshBuilder& b, const std::vector<ProfilePoint>& o, float x) {
  for (size_t i = 1; i + 1 < o.size(); ++i) {
    vt::Vec3 a{x, o[0].y, o[0].z}, p{x, o[i].y, o[i].z}, q{x, o[i + 1].y, o[i + 1].z};
    if (x > 0) b.triangle(a, q, p);
    else b.triangle(a, p, q);
  }
}

// The outline raised a little along its top, for stripes that lie on the paint.
std::vector<ProfilePoint> raisedTop(const std::vector<ProfilePoint>& o, float by) {
  float low = o[0].y, high = o[0].y;
  for (ProfilePoint p : o) {
    low = std::min(low, p.y);
    high = std::max(high, p.y);
  }
  std::vector<ProfilePoint> r;
  for (ProfilePoint p : o) r.push_back({p.z + (p.z > 0 ? by : -by), p.y > (low + high) / 2 ? p.y + by : p.y});
  return r;
}

}  // namespace

CarMeshes buildCarBody(const CarLookDef& look, const vt::CarModel& model, const vt::CarGeometry& g, float ground) {
  const Family f = familyOf(look.body);
  // The body is narrower than the wheels' track, so the wheels stand out beside it.
  const float length = model.size.z, halfWidth = model.size.x * 0.5f - 0.2f;
  const vt::Color paint{model.colour.x, model.colour.y, model.colour.z, 1};
  const vt::Color glass{0.1f, 0.14f, 0.2f, 1}, dark{0.12f, 0.12f, 0.13f, 1};
  const std::vector<ProfilePoint> lower = toMetres(f.lower, length, ground);
  const float bottom = lower[0].y, frontTop = lower[2].y, rearTop = lower[4].y;

  vt::MeshBuilder b;
  // Darker towards the road: the underside and the sills take the shade of the car above them.
  b.shadeBelow(bottom, 0.3f, 0.35f);
  b.color(paint).extrudeX(lower, -halfWidth, halfWidth);
  if (!f.cabin.empty()) {
    const std::vector<ProfilePoint> cabin = toMetres(f.cabin, length, ground);
    const float cw = halfWidth * f.cabinWidth;
    b.extrudeX(cabin, -cw, cw, {paint, glass, paint, f.rearGlass ? glass : paint});
    const std::vector<ProfilePoint> window = inset(cabin, 0.07f, cabin[0].y + 0.06f);
    b.color(glass);
    sidePanel(b, window, cw + 0.004f);
    sidePanel(b, window, -cw - 0.004f);
    if (look.stripes) b.color(look.trim).extrudeX(raisedTop(cabin, 0.008f), -0.16f, 0.16f);
  }
  if (look.stripes) b.color(look.trim).extrudeX(raisedTop(lower, 0.008f), -0.16f, 0.16f);
  // Between the axles the underbody fills the gap, so the car does not stand on stilts.
  const float wheelZ = g.wheelPoints[0].z, wr = g.wheelRadius;
  b.color(dark).box({0, ground + (bottom - ground) * 0.6f, 0}, {halfWidth * 1.7f, (bottom - ground) * 0.8f, wheelZ * 2 - wr * 1.6f});
  // Bumpers and a grille: the front reads as the front.
  const float zf = length * 0.5f, bumperY = bottom + 0.09f;
  b.color(dark).box({0, bumperY, zf + 0.03f}, {halfWidth * 2 + 0.04f, 0.16f, 0.12f});
  b.box({0, bumperY, -zf - 0.03f}, {halfWidth * 2 + 0.04f, 0.16f, 0.12f});
  b.box({0, (bumperY + frontTop) * 0.5f + 0.04f, zf + 0.005f}, {halfWidth * 0.9f, (frontTop - bumperY) * 0.45f, 0.02f});
  // Family parts.
  switch (look.body) {
    case BodyFamily::Pickup: {
      // The bed: low walls behind the cab.
      const float z0 = -zf + 0.05f, z1 = f.cabin[0].z * length - 0.02f, wallY = rearTop + 0.16f;
      b.color(paint).box({halfWidth - 0.05f, wallY, (z0 + z1) / 2}, {0.1f, 0.32f, z1 - z0});
      b.box({-halfWidth + 0.05f, wallY, (z0 + z1) / 2}, {0.1f, 0.32f, z1 - z0});
      b.box({0, wallY, z0}, {halfWidth * 2, 0.32f, 0.1f});
      b.color(dark).box({0, rearTop + 0.005f, (z0 + z1) / 2}, {halfWidth * 2 - 0.2f, 0.02f, z1 - z0 - 0.1f});
      b.color(look.trim).box({0, wallY + 0.17f, z1 + 0.02f}, {halfWidth * 1.6f, 0.05f, 0.05f});
      break;
    }
    case BodyFamily::Buggy: {
      // An open tub with a seat and a roll cage of bars.
      const float top = ground + 1.45f, zBack = -0.3f * length, zFront = 0.08f * length, cw = halfWidth * 0.8f;
      b.color(dark).box({0, rearTop + 0.2f, -0.18f * length}, {cw * 1.4f, 0.4f, 0.35f});
      b.color(look.trim);
      for (float x : {-cw, cw}) {
        b.box({x, (rearTop + top) / 2, zBack}, {0.07f, top - rearTop, 0.07f});
        b.box({x, (frontTop + top) / 2 + 0.05f, zFront}, {0.07f, top - frontTop, 0.07f}, vt::Quat::fromEuler({-18, 0, 0}));
        b.box({x, top, (zBack + zFront) / 2 - 0.1f}, {0.07f, 0.07f, zFront - zBack});
      }
      b.box({0, top, zBack}, {cw * 2, 0.07f, 0.07f});
      b.box({0, top, zFront - 0.2f}, {cw * 2, 0.07f, 0.07f});
      break;
    }
    case BodyFamily::Truck: {
      const float roof = ground + f.cabin[2].y + 0.06f;
      b.color(look.trim);
      for (float z : {-0.3f * length, 0.0f}) b.box({0, roof, z}, {halfWidth * 1.7f, 0.05f, 0.06f});
      for (float x : {-halfWidth * 0.8f, halfWidth * 0.8f}) b.box({x, roof, -0.15f * length}, {0.05f, 0.05f, 0.38f * length});
      b.color(dark).box({0, bumperY + 0.12f, zf + 0.1f}, {halfWidth * 1.2f, 0.08f, 0.08f});  // a push bar
      break;
    }
    default: break;
  }
  if (look.spoiler) {
    const float y = rearTop + 0.26f, z = -zf + 0.18f;
    b.color(look.trim).box({0, y, z}, {halfWidth * 1.9f, 0.05f, 0.3f}, vt::Quat::fromEuler({-8, 0, 0}));
    b.color(dark);
    for (float x : {-halfWidth * 0.6f, halfWidth * 0.6f}) b.box({x, (rearTop + y) / 2, z}, {0.06f, y - rearTop, 0.1f});
  }
  // Mirrors on cars with a cabin.
  if (!f.cabin.empty()) {
    const float y = ground + f.cabin[0].y + 0.1f, z = (f.cabin[1].z - 0.02f) * length;
    b.color(paint);
    for (float s : {-1.0f, 1.0f}) b.box({s * (halfWidth * f.cabinWidth + 0.1f), y, z}, {0.14f, 0.1f, 0.08f});
  }
  CarMeshes meshes;
  meshes.body = b.build();

  // Lights: white at the front, red at the back, set into the ends of the lower body.
  vt::MeshBuilder l;
  const float lx = halfWidth - 0.28f;
  for (float s : {-1.0f, 1.0f}) {
    l.color({1, 0.96f, 0.8f, 1}).box({s * lx, frontTop - 0.09f, zf + 0.01f}, {0.34f, 0.11f, 0.04f});
    l.color({0.9f, 0.05f, 0.04f, 1}).box({s * lx, rearTop - 0.12f, -zf - 0.01f}, {0.3f, 0.1f, 0.04f});
  }
  meshes.lights = l.build();
  return meshes;
}

std::shared_ptr<const vt::Mesh> buildWheel(float radius, float width) {
  vt::MeshBuilder b;
  b.color({0.16f, 0.16f, 0.17f, 1}).cylinderX({}, radius, width, 16);
  b.color({0.72f, 0.74f, 0.78f, 1}).cylinderX({}, radius * 0.62f, width + 0.02f, 12);
  b.color({0.3f, 0.3f, 0.32f, 1});
  for (int k = 0; k < 3; ++k)
    b.box({}, {width + 0.035f, radius * 0.12f, radius * 1.15f}, vt::Quat::fromEuler({60.0f * k, 0, 0}));
  b.cylinderX({}, radius * 0.18f, width + 0.05f, 8);
  return b.build();
}

}  // namespace game
