#include "game/content/CarBodies.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/visuals/mesh_builder.h"

namespace game {

namespace {

using vt::ProfilePoint;
using vt::Vec3;

// A family's proportions. The lower body is given by its top line from the rear (z = -0.5 of the
// length) to the front (z = 0.5), in metres above the road, over a flat sill; the cabin by where
// its foot and its roof start and end along the car and by the roof's height.
struct Family {
  float sill = 0.36f;
  std::vector<ProfilePoint> top;  // rear to front
  bool cabin = true;
  float baseRear = -0.45f, baseFront = 0.25f, roofRear = -0.4f, roofFront = 0.0f, roof = 1.4f;
  float tumble = 0.14f;  // how much narrower the roof is than the cabin's foot, each side
  bool rearGlass = true;
  float lengthShare = 1;  // of the car's length that the body takes (a buggy is shorter)
};

Family familyOf(BodyFamily f) {
  switch (f) {
    case BodyFamily::Coupe:
      return {0.34f, {{-0.5f, 0.78f}, {-0.3f, 0.82f}, {0.14f, 0.76f}, {0.5f, 0.6f}}, true,
              -0.44f, 0.16f, -0.3f, -0.06f, 1.2f, 0.16f, true, 1};
    case BodyFamily::Sports:
      return {0.28f, {{-0.5f, 0.7f}, {-0.32f, 0.74f}, {0.1f, 0.66f}, {0.5f, 0.52f}}, true,
              -0.36f, 0.12f, -0.24f, -0.08f, 1.06f, 0.16f, true, 1};
    case BodyFamily::Pickup:
      return {0.42f, {{-0.5f, 0.96f}, {0.3f, 0.98f}, {0.5f, 0.86f}}, true,
              -0.06f, 0.28f, -0.05f, 0.12f, 1.64f, 0.08f, true, 1};
    case BodyFamily::Van:
      return {0.4f, {{-0.5f, 1.04f}, {0.38f, 1.04f}, {0.5f, 0.9f}}, true,
              -0.5f, 0.4f, -0.5f, 0.22f, 1.96f, 0.06f, false, 1};
    case BodyFamily::Truck:
      return {0.5f, {{-0.5f, 1.06f}, {0.3f, 1.06f}, {0.5f, 0.96f}}, true,
              -0.48f, 0.27f, -0.46f, 0.13f, 1.78f, 0.07f, true, 1};
    case BodyFamily::Buggy:
      return {0.44f, {{-0.5f, 0.8f}, {0.2f, 0.72f}, {0.5f, 0.58f}}, false, 0, 0, 0, 0, 0, 0, false, 0.94f};
    case BodyFamily::Hatchback:
    default:
      return {0.36f, {{-0.5f, 0.88f}, {-0.3f, 0.92f}, {0.28f, 0.84f}, {0.5f, 0.7f}}, true,
              -0.47f, 0.27f, -0.44f, 0.02f, 1.42f, 0.14f, true, 1};
  }
}

// The top line's height at `z` (a share of the length).
float topAt(const std::vector<ProfilePoint>& top, float z) {
  if (z <= top.front().z) return top.front().y;
  for (size_t i = 1; i < top.size(); ++i)
    if (z <= top[i].z) {
      const float t = (z - top[i - 1].z) / std::max(top[i].z - top[i - 1].z, 1e-4f);
      return top[i - 1].y + (top[i].y - top[i - 1].y) * t;
    }
  return top.back().y;
}

vt::Color shade(vt::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// The measures a body is built from, in metres in the car's own space.
struct Frame {
  float length = 4, halfWidth = 0.8f, ground = -0.7f, zf = 2, zr = -2;
  float wheelY = 0, wheelZ = 1.5f, arch = 0.42f;
  const Family* f = nullptr;
  float yTop(float z) const { return ground + topAt(f->top, z / length); }
};

constexpr float kBevel = 0.07f, kSkirt = 0.04f;

// A cross-section of the lower body at `z`: fourteen corners around, the sill raised over the
// wheels (the arches) and the shoulders over them raised into fenders where the hood is low.
std::vector<Vec3> bodyRing(const Frame& fr, float z, float end) {
  float yt = fr.yTop(z), hw = fr.halfWidth;
  float yb = fr.ground + fr.f->sill;
  float ys = yt - 0.05f;
  for (float wz : {fr.wheelZ, -fr.wheelZ}) {
    const float dz = z - wz;
    if (std::abs(dz) >= fr.arch) continue;
    const float over = fr.wheelY + std::sqrt(fr.arch * fr.arch - dz * dz);
    yb = std::max(yb, over);
    ys = std::max(ys, over + 0.07f);
  }
  yt = std::max(yt, ys - 0.1f);
  // The ends draw in a little: the nose and the tail read rounded.
  hw -= 0.1f * end;
  yt -= 0.05f * end;
  ys -= 0.05f * end;
  yb = std::min(yb + 0.03f * end, ys - 2 * kBevel - kSkirt - 0.04f);
  const float b = kBevel;
  const std::vector<ProfilePoint> half = {{hw - b, yb},        {hw, yb + b},   {hw, yb + b + kSkirt}, {hw, ys - b},
                                          {hw - b * 1.2f, ys}, {hw * 0.45f, ys + (yt - ys) * 0.8f}, {0.17f, yt}};
  std::vector<Vec3> ring;
  for (ProfilePoint p : half) ring.push_back({p.z, p.y, z});
  for (auto it = half.rbegin(); it != half.rend(); ++it) ring.push_back({-it->z, it->y, z});
  return ring;
}

// The edges of a body ring: 0-1 and 11-13 are the dark skirt and underside, 6 the middle of the top.
vt::Color bodyEdgeColor(size_t edge, vt::Color paint, vt::Color skirt, vt::Color stripe) {
  if (edge <= 1 || edge >= 11) return skirt;
  if (edge == 6) return stripe;
  return paint;
}

// A cross-section of the cabin at `z`: its foot at `foot`, the roof at `roof` (a foot-high ring
// when the two meet, at the windscreen's and the rear window's base).
std::vector<Vec3> cabinRing(float z, float foot, float roof, float footHalf, float roofHalf) {
  const float b = std::min(kBevel, std::max(0.0f, roof - foot));
  const std::vector<ProfilePoint> half = {{footHalf, foot}, {roofHalf, std::max(foot, roof - b)}, {roofHalf - b, roof}, {0.17f, roof}};
  std::vector<Vec3> ring;
  for (ProfilePoint p : half) ring.push_back({p.z, p.y, z});
  for (auto it = half.rbegin(); it != half.rend(); ++it) ring.push_back({-it->z, it->y, z});
  return ring;
}

// Where the parts of the ends' faces go: the bumper low, the lights high.
struct Face {
  float bumperY, bumperHeight, headY, tailY;
};

Face faceOf(const Frame& fr) {
  const float low = fr.ground + fr.f->sill + 0.03f, high = fr.yTop(fr.zf) - 0.05f;
  Face face;
  face.bumperHeight = std::clamp((high - low) * 0.3f, 0.08f, 0.18f);
  face.bumperY = low - 0.03f + face.bumperHeight * 0.5f;
  face.headY = high - 0.08f;
  face.tailY = fr.yTop(fr.zr) - 0.16f;
  return face;
}

struct Paints {
  vt::Color paint, roof, trim, stripe, glass, windscreen, dark, chrome;
};

void buildLowerBody(vt::MeshBuilder& b, const Frame& fr, const Paints& p) {
  // Cross-sections from the tail to the nose: the ends, the wheel arches and the top line's bends.
  std::vector<float> zs = {fr.zr, fr.zr + 0.12f, fr.zf - 0.12f, fr.zf};
  for (ProfilePoint t : fr.f->top)
    if (t.z * fr.length > fr.zr + 0.15f && t.z * fr.length < fr.zf - 0.15f) zs.push_back(t.z * fr.length);
  for (float wz : {fr.wheelZ, -fr.wheelZ})
    for (int k = 0; k <= 8; ++k) zs.push_back(wz - fr.arch + 2 * fr.arch * k / 8.0f);
  std::sort(zs.begin(), zs.end());
  std::vector<float> kept;
  for (float z : zs)
    if (z >= fr.zr && z <= fr.zf && (kept.empty() || z - kept.back() > 0.03f)) kept.push_back(z);
  std::vector<std::vector<Vec3>> rings;
  for (size_t i = 0; i < kept.size(); ++i) rings.push_back(bodyRing(fr, kept[i], i == 0 || i + 1 == kept.size() ? 1.0f : 0.0f));
  b.color(p.paint);
  b.loft(rings, [&](size_t, size_t edge) { return bodyEdgeColor(edge, p.paint, p.dark, p.stripe); });
  // The wheel wells' inner walls and the floor between them, dark: the arches read as openings.
  const float wellFloor = fr.ground + 0.22f, wellTop = fr.ground + fr.f->sill + 0.2f;
  b.color(shade(p.dark, 0.6f))
      .box({0, (wellFloor + wellTop) / 2, (fr.zf + fr.zr) / 2},
           {fr.halfWidth * 2 - 0.62f, wellTop - wellFloor, fr.zf - fr.zr - 0.3f});
}

void buildCabin(vt::MeshBuilder& b, const Frame& fr, const Paints& p, const CarLookDef& look) {
  const Family& f = *fr.f;
  const float L = fr.length, footHalf = fr.halfWidth - 0.16f, roofHalf = footHalf - f.tumble;
  // The foot sits a little into the body, below its shoulders.
  auto foot = [&](float z) { return fr.yTop(z) - 0.1f; };
  const float roof = fr.ground + f.roof;
  std::vector<float> zs;
  const bool slopedBack = (f.roofRear - f.baseRear) * L > 0.05f;
  if (slopedBack) zs.push_back(f.baseRear * L);
  zs.push_back(f.roofRear * L);
  zs.push_back(f.roofFront * L);
  zs.push_back(f.baseFront * L);
  std::vector<std::vector<Vec3>> rings;
  for (size_t i = 0; i < zs.size(); ++i) {
    const bool atFoot = (i == 0 && slopedBack) || i + 1 == zs.size();
    rings.push_back(cabinRing(zs[i], foot(zs[i]), atFoot ? foot(zs[i]) : roof, footHalf, roofHalf));
  }
  const size_t roofSegment = slopedBack ? 1 : 0, last = rings.size() - 2;
  b.color(f.rearGlass ? p.glass : p.paint);
  b.loft(rings, [&](size_t s, size_t edge) {
    if (edge == 0 || edge == 6) return p.glass;          // the side windows
    if (edge == 1 || edge == 5) return p.roof;           // pillars and the roof's edges
    if (s == last) return p.windscreen;                  // the windscreen
    if (s == roofSegment) return edge == 3 ? (look.stripes ? p.stripe : p.roof) : p.roof;
    return f.rearGlass ? p.windscreen : p.roof;          // the rear window
  });
  // A pillar between the doors' windows, and a frame along their foot.
  const float zMid = (f.roofRear + f.roofFront) * 0.5f * L, yFoot = foot(zMid);
  for (float s : {-1.0f, 1.0f}) {
    const float x = s * (footHalf - f.tumble * 0.5f + 0.012f);
    b.color(p.roof).box({x, (yFoot + roof) / 2, zMid}, {0.05f, roof - yFoot - 0.04f, 0.1f},
                        vt::Quat::fromEuler({0, 0, s * -std::atan2(f.tumble, roof - yFoot) * vt::kRadToDeg}));
    b.color(p.chrome).box({s * (footHalf + 0.004f), yFoot + 0.045f, (f.baseRear + f.baseFront) * 0.5f * L},
                          {0.02f, 0.03f, (f.baseFront - f.baseRear) * L * 0.8f});
  }
  // Mirrors at the windscreen's foot.
  const float mz = f.baseFront * L - 0.12f, my = fr.yTop(mz) + 0.1f;
  for (float s : {-1.0f, 1.0f}) {
    b.color(p.paint).box({s * (fr.halfWidth + 0.02f), my, mz}, {0.16f, 0.11f, 0.08f});
    b.color(p.dark).box({s * (fr.halfWidth - 0.1f), my - 0.04f, mz}, {0.14f, 0.04f, 0.04f});
  }
}

// Doors' seams and handles on the side, and the car's own details at the ends.
void buildDetails(vt::MeshBuilder& b, const Frame& fr, const Paints& p, const CarLookDef& look) {
  const Family& f = *fr.f;
  const float hw = fr.halfWidth, L = fr.length, zf = fr.zf, zr = fr.zr;
  const float sillTop = fr.ground + f.sill + kBevel + kSkirt;
  if (f.cabin) {
    const float seams[] = {f.baseFront * L - 0.05f, (f.roofRear + f.roofFront) * 0.5f * L, f.baseRear * L + 0.25f};
    for (float s : {-1.0f, 1.0f})
      for (float z : seams) {
        const float top = fr.yTop(z) - 0.12f;
        if (top - sillTop < 0.12f || std::abs(std::abs(z) - fr.wheelZ) < fr.arch + 0.05f) continue;
        b.color(shade(p.paint, 0.55f)).box({s * (hw + 0.003f), (top + sillTop) / 2, z}, {0.01f, top - sillTop, 0.025f});
        b.color(p.chrome).box({s * (hw + 0.008f), top - 0.08f, z - 0.2f}, {0.02f, 0.035f, 0.14f});
      }
  }
  // Bumpers, front and back, in dark plastic with a lighter lip, low on the ends' faces.
  const Face face = faceOf(fr);
  for (float s : {-1.0f, 1.0f}) {
    const float z = s > 0 ? zf : zr;
    b.color(p.dark).box({0, face.bumperY, z + s * 0.02f}, {hw * 2 - 0.06f, face.bumperHeight, 0.16f});
    b.color(shade(p.dark, 1.8f)).box({0, face.bumperY - face.bumperHeight * 0.5f, z + s * 0.03f}, {hw * 2 - 0.2f, 0.03f, 0.16f});
  }
  // The grille between the bumper and the headlights, with a bright bar across it.
  const float grilleTop = face.headY - 0.02f, grilleBottom = face.bumperY + face.bumperHeight * 0.5f;
  if (grilleTop - grilleBottom > 0.04f) {
    b.color(shade(p.dark, 0.7f)).box({0, (grilleTop + grilleBottom) / 2, zf + 0.006f}, {hw * 0.9f, grilleTop - grilleBottom, 0.02f});
    b.color(p.chrome).box({0, (grilleTop + grilleBottom) / 2, zf + 0.014f}, {hw * 0.9f, 0.025f, 0.02f});
  }
  // The tail: a dark panel between the lights, a number plate, exhausts on the fast ones.
  b.color(shade(p.dark, 0.8f)).box({0, face.tailY, zr - 0.006f}, {hw * 1.1f, 0.09f, 0.02f});
  b.color({0.95f, 0.93f, 0.8f, 1}).box({0, face.bumperY + face.bumperHeight * 0.5f + 0.07f, zr - 0.01f}, {0.44f, 0.11f, 0.02f});
  if (look.body == BodyFamily::Sports || look.body == BodyFamily::Coupe || look.spoiler)
    for (float s : {-1.0f, 1.0f}) {
      b.place({s * 0.45f, face.bumperY - face.bumperHeight * 0.3f, zr - 0.05f}, vt::Quat::fromEuler({0, 90, 0}));
      b.color(p.chrome).cylinderX({}, 0.045f, 0.12f, 8);
      b.place({});
    }
  (void)L;
}

void buildFamilyParts(vt::MeshBuilder& b, const Frame& fr, const Paints& p, const CarLookDef& look) {
  const float hw = fr.halfWidth, L = fr.length, zf = fr.zf, zr = fr.zr;
  switch (look.body) {
    case BodyFamily::Pickup: {
      // The bed: walls behind the cab around a dark floor, a light bar on the cab's roof.
      const float z0 = zr + 0.05f, z1 = fr.f->baseRear * L - 0.03f, floorY = fr.yTop(z0) - 0.02f, wallH = 0.3f;
      const float wallY = floorY + wallH / 2;
      b.color(p.paint);
      for (float s : {-1.0f, 1.0f}) b.box({s * (hw - 0.07f), wallY, (z0 + z1) / 2}, {0.12f, wallH, z1 - z0});
      b.box({0, wallY, z0 + 0.05f}, {hw * 2 - 0.02f, wallH, 0.1f});
      b.color(p.trim);
      for (float s : {-1.0f, 1.0f}) b.box({s * (hw - 0.07f), floorY + wallH + 0.02f, (z0 + z1) / 2}, {0.14f, 0.04f, z1 - z0});
      b.color(shade(p.dark, 0.8f)).box({0, floorY + 0.02f, (z0 + z1) / 2}, {hw * 2 - 0.26f, 0.03f, z1 - z0 - 0.12f});
      // Ribs on the bed's floor.
      b.color(p.dark);
      for (int i = -2; i <= 2; ++i) b.box({i * 0.25f, floorY + 0.045f, (z0 + z1) / 2}, {0.05f, 0.03f, z1 - z0 - 0.2f});
      break;
    }
    case BodyFamily::Buggy: {
      // An open tub with two seats and a roll cage of bars in the trim colour.
      const float top = fr.ground + 1.45f, zBack = -0.26f * L, zFront = 0.1f * L, cw = hw * 0.72f;
      const float tub = fr.yTop(0) - 0.02f;
      b.color(shade(p.dark, 0.8f)).box({0, tub, -0.08f * L}, {hw * 1.5f, 0.04f, 0.36f * L});
      for (float s : {-1.0f, 1.0f}) {
        b.color(p.dark).box({s * 0.3f, tub + 0.22f, -0.16f * L}, {0.4f, 0.42f, 0.12f});
        b.box({s * 0.3f, tub + 0.06f, -0.1f * L}, {0.4f, 0.1f, 0.4f});
      }
      b.color(p.trim);
      const vt::Quat lean = vt::Quat::fromEuler({-22, 0, 0});
      for (float x : {-cw, cw}) {
        b.box({x, (tub + top) / 2, zBack}, {0.07f, top - tub, 0.07f});
        b.box({x, (tub + top) / 2, zFront}, {0.07f, (top - tub) * 1.07f, 0.07f}, lean);
        b.box({x, top, (zBack + zFront) / 2 - 0.1f}, {0.07f, 0.07f, zFront - zBack - 0.15f});
      }
      b.box({0, top, zBack}, {cw * 2, 0.07f, 0.07f});
      b.box({0, top, zFront - 0.2f}, {cw * 2, 0.07f, 0.07f});
      b.box({0, (tub + top) / 2, zBack - 0.3f}, {0.07f, 0.07f, 0.8f}, vt::Quat::fromEuler({50, 0, 0}));
      // A spare wheel on the tail and a light bar on the cage.
      b.place({0, tub + 0.3f, zr - 0.04f}, vt::Quat::fromEuler({0, 90, 0}));
      b.color(p.dark).cylinderX({}, 0.28f, 0.18f, 12);
      b.color(p.chrome).cylinderX({}, 0.15f, 0.2f, 10);
      b.place({});
      (void)zf;
      break;
    }
    case BodyFamily::Truck: {
      // A roof rack, a push bar with lamps, and big mud flaps.
      const float roof = fr.ground + fr.f->roof + 0.06f;
      b.color(p.trim);
      for (float z : {-0.3f * L, -0.05f * L, 0.0f}) b.box({0, roof, z}, {hw * 1.6f, 0.05f, 0.06f});
      for (float x : {-hw * 0.78f, hw * 0.78f}) b.box({x, roof, -0.15f * L}, {0.05f, 0.05f, 0.34f * L});
      const float bumperY = fr.ground + fr.f->sill + 0.12f;
      b.color(p.dark).box({0, bumperY + 0.16f, zf + 0.12f}, {hw * 1.3f, 0.07f, 0.07f});
      for (float x : {-hw * 0.62f, hw * 0.62f}) b.box({x, bumperY + 0.04f, zf + 0.12f}, {0.07f, 0.3f, 0.07f});
      break;
    }
    case BodyFamily::Van: {
      // A roof box and a side stripe of windows' frames: the van carries things.
      const float roof = fr.ground + fr.f->roof;
      b.color(p.dark);
      for (float x : {-hw * 0.6f, hw * 0.6f}) b.box({x, roof + 0.04f, -0.1f * L}, {0.05f, 0.06f, 0.5f * L});
      break;
    }
    default: break;
  }
  if (look.spoiler) {
    const float rearTop = fr.yTop(zr + 0.2f), y = rearTop + 0.26f, z = zr + 0.2f;
    b.color(p.trim).box({0, y, z}, {hw * 2 - 0.06f, 0.05f, 0.32f}, vt::Quat::fromEuler({-8, 0, 0}));
    for (float s : {-1.0f, 1.0f}) {
      b.box({s * (hw - 0.03f), y - 0.04f, z}, {0.04f, 0.16f, 0.36f});
      b.color(p.dark).box({s * hw * 0.55f, (rearTop + y) / 2, z}, {0.06f, y - rearTop, 0.12f});
      b.color(p.trim);
    }
  }
}

}  // namespace

CarMeshes buildCarBody(const CarLookDef& look, const vt::CarModel& model, const vt::CarGeometry& g, float ground) {
  const Family f = familyOf(look.body);
  Frame fr;
  fr.f = &f;
  fr.length = model.size.z;
  fr.halfWidth = model.size.x * 0.5f - 0.04f;
  fr.ground = ground;
  fr.zf = fr.length * 0.5f * f.lengthShare;
  fr.zr = -fr.zf;
  fr.wheelY = ground + g.wheelRadius;
  fr.wheelZ = std::abs(g.wheelPoints[0].z);
  fr.arch = g.wheelRadius + 0.07f;

  Paints p;
  p.paint = {model.colour.x, model.colour.y, model.colour.z, 1};
  p.roof = look.roof.a > 0 ? look.roof : p.paint;
  p.trim = look.trim;
  p.stripe = look.stripes ? look.trim : p.paint;
  p.glass = {0.1f, 0.13f, 0.19f, 1};
  p.windscreen = {0.2f, 0.27f, 0.36f, 1};
  p.dark = {0.1f, 0.1f, 0.11f, 1};
  p.chrome = {0.78f, 0.8f, 0.84f, 1};

  vt::MeshBuilder b;
  // Darker towards the road: the sills and the underside take the shade of the car above them.
  b.shadeBelow(ground + f.sill, 0.3f, 0.3f);
  buildLowerBody(b, fr, p);
  b.shadeBelow(0, 1, 0);
  if (f.cabin) buildCabin(b, fr, p, look);
  buildDetails(b, fr, p, look);
  buildFamilyParts(b, fr, p, look);
  CarMeshes meshes;
  meshes.body = b.build();

  // Lights, drawn glowing so they read from afar: big warm headlights with an amber indicator
  // beside each, and wide red tail lights, set into the ends of the body.
  vt::MeshBuilder l;
  const Face face = faceOf(fr);
  const float hw = fr.halfWidth, headY = face.headY, tailY = face.tailY;
  const float headX = hw - 0.27f;
  for (float s : {-1.0f, 1.0f}) {
    l.color({1, 0.97f, 0.85f, 1}).box({s * headX, headY, fr.zf - 0.01f}, {0.36f, 0.13f, 0.08f});
    l.color({1, 0.6f, 0.1f, 1}).box({s * (hw - 0.06f), headY, fr.zf - 0.02f}, {0.1f, 0.08f, 0.08f});
    l.color({0.95f, 0.06f, 0.05f, 1}).box({s * (hw - 0.22f), tailY, fr.zr + 0.005f}, {0.36f, 0.14f, 0.06f});
    l.color({1, 0.55f, 0.1f, 1}).box({s * (hw - 0.22f), tailY - 0.1f, fr.zr + 0.005f}, {0.36f, 0.05f, 0.05f});
  }
  if (f.cabin) {
    // A third brake light at the top of the rear window.
    const float z = f.baseRear * fr.length + 0.06f, y = ground + std::min(f.roof, topAt(f.top, f.baseRear) + 0.25f);
    l.color({0.95f, 0.06f, 0.05f, 1}).box({0, y, z}, {0.4f, 0.04f, 0.04f});
  }
  meshes.lights = l.build();

  meshes.outline.clear();
  for (float z : {fr.zr, fr.zr + 0.25f, fr.zf - 0.25f, fr.zf}) {
    const float w = (std::abs(z) > fr.zf - 0.01f ? hw - 0.12f : hw + 0.04f);
    meshes.outline.push_back({w, z});
  }
  return meshes;
}

std::shared_ptr<const vt::Mesh> buildWheel(float radius, float width, vt::Color rim) {
  vt::MeshBuilder b;
  const float h = width / 2;
  const int sides = 16;
  // The tyre as three rings across its width: rounded shoulders, a flat tread.
  std::vector<std::vector<Vec3>> rings;
  const float xs[] = {-h, -h + 0.05f, h - 0.05f, h}, rs[] = {radius - 0.05f, radius, radius, radius - 0.05f};
  for (int k = 0; k < 4; ++k) {
    std::vector<Vec3> ring;
    for (int i = 0; i < sides; ++i) {
      const float a = 2 * vt::kPi * i / sides;
      ring.push_back({xs[k], std::cos(a) * rs[k], std::sin(a) * rs[k]});
    }
    rings.push_back(ring);
  }
  const vt::Color tyre{0.14f, 0.14f, 0.15f, 1};
  b.color(tyre).loft(rings, [&](size_t, size_t) { return tyre; });
  // The rim, set a little into the tyre, with five spokes and a hub on each face.
  b.color(rim).cylinderX({}, radius * 0.64f, width + 0.01f, 14);
  b.color(shade(rim, 0.55f)).cylinderX({}, radius * 0.54f, width + 0.02f, 14);
  b.color(rim);
  for (int k = 0; k < 5; ++k)
    b.box({}, {width + 0.04f, radius * 0.14f, radius * 1.06f}, vt::Quat::fromEuler({36.0f * k, 0, 0}));
  b.color(shade(rim, 0.8f)).cylinderX({}, radius * 0.18f, width + 0.06f, 8);
  return b.build();
}

}  // namespace game
