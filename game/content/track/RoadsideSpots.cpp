#include "game/content/track/RoadsideSpots.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/components.h"
#include "engine/scene/engine.h"

namespace game::track {

namespace {

// A flag every this many metres along the road, on alternate sides.
constexpr float kFlagSpacing = 45;

float horizontalLength(vt::Vec3 a, vt::Vec3 b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

vt::Quat turned(float heading) { return vt::Quat::fromEuler({0, heading, 0}); }

// The pole and the cloth of a flag standing at the object's origin, its cloth along +X.
void flagBoxes(vt::SceneObject& o, float height) {
  vt::CameraBlocker::add(o, {0, height / 2, 0}, {0.12f, height, 0.12f});
  vt::CameraBlocker::add(o, {1.08f, height - 0.8f, 0.125f}, {2.04f, 1.4f, 0.25f});
}

}  // namespace

float routeHeading(const std::vector<RoutePoint>& route, size_t i) {
  if (route.size() < 2) return 0;
  const size_t j = std::min(i + 1, route.size() - 1), k = j == i ? (i > 0 ? i - 1 : i) : i;
  const vt::Vec3 d = route[j].position - route[k].position;
  return std::atan2(d.x, d.z) * vt::kRadToDeg;
}

std::vector<DeckSpot> spectatorDecks(const std::vector<RoutePoint>& route) {
  if (route.empty()) return {};
  // At the start on the left, a little ahead of the line; at the finish on the right.
  const float startHeading = routeHeading(route, 0), endHeading = routeHeading(route, route.size() - 1);
  const float startHalf = route.front().width * 0.5f, endHalf = route.back().width * 0.5f;
  return {{route.front().position + turned(startHeading) * vt::Vec3{-(startHalf + 8.5f), 0, 8}, startHeading, -1},
          {route.back().position + turned(endHeading) * vt::Vec3{endHalf + 13, 0, 4}, endHeading, 1}};
}

StandPlace standOn(const DeckSpot& deck) {
  const vt::Vec3 out = turned(deck.heading) * vt::Vec3{deck.side, 0, 0};
  // On the deck's half towards the road, facing it: the stand's +Z points at the road.
  return {deck.at + out * (-kDeckDepth * 0.5f + 1.5f) + vt::Vec3{0, -0.2f, 0}, deck.heading + (deck.side > 0 ? -90.0f : 90.0f)};
}

std::vector<FlagSpot> roadsideFlags(const std::vector<RoutePoint>& route, vt::GraphicsQuality quality) {
  std::vector<FlagSpot> flags;
  if (quality == vt::GraphicsQuality::Low) return flags;
  float walked = 0, next = 30;
  for (size_t i = 0; i + 1 < route.size(); ++i) {
    const vt::Vec3 a = route[i].position, b = route[i + 1].position;
    const float length = horizontalLength(a, b), heading = routeHeading(route, i);
    const vt::Vec3 right = turned(heading).right();
    // Where the width changes, the wider road reaches the joint: keep clear of both.
    const float half = std::max({route[i].width, route[i + 1].width, i > 0 ? route[i - 1].width : 0.0f}) * 0.5f;
    for (float t = 0; t < length; t += 2) {
      if (walked + t < next || route[i].gapAfter) continue;
      next = walked + t + kFlagSpacing;
      const int index = static_cast<int>(flags.size()) + 1;
      const float side = index % 2 == 0 ? -1.0f : 1.0f;
      const vt::Vec3 p = a + (b - a) * (t / std::max(length, 1e-3f));
      flags.push_back({p + right * (side * (half + 0.45f)) - vt::Vec3{0, 1.2f, 0}, heading + (side > 0 ? 0.0f : 180.0f), index});
    }
    walked += length;
  }
  return flags;
}

void addRoadsideBlockers(vt::Engine& e, vt::SceneObject& root, const std::vector<RoutePoint>& route,
                         vt::GraphicsQuality quality) {
  // Only the chase camera's casts meet these boxes: the car never does, so the game plays the same.
  for (const DeckSpot& deck : spectatorDecks(route)) {
    vt::SceneObject& slab = e.createObject("DeckBlocker", &root);
    slab.transform().setLocalPosition(deck.at);
    slab.transform().setLocalRotation(turned(deck.heading));
    // The deck and the boards along its front.
    vt::CameraBlocker::add(slab, {0, -0.3f, 0}, {kDeckDepth, 1.8f, kDeckLength});
    const vt::Vec3 front{deck.side * (-kDeckDepth * 0.5f + 0.3f), -0.2f, 0};
    for (int i = 0; i < 3; ++i) {
      vt::SceneObject& flag = e.createObject("DeckFlagBlocker", &slab);
      flag.transform().setLocalPosition(front + vt::Vec3{0, 0, -kDeckLength * 0.45f + kDeckLength * 0.45f * i});
      flagBoxes(flag, 6);
    }
    const StandPlace stand = standOn(deck);
    vt::SceneObject& seats = e.createObject("StandBlocker", &root);
    seats.transform().setLocalPosition(stand.at);
    seats.transform().setLocalRotation(turned(stand.heading));
    // Tiers, back wall and the roof over them, which overhangs the front a little.
    vt::CameraBlocker::add(seats, {0, 3.2f, -3.0f}, {kStandLength + 1, 6.4f, 7.2f});
  }
  for (const FlagSpot& spot : roadsideFlags(route, quality)) {
    vt::SceneObject& flag = e.createObject("FlagBlocker" + std::to_string(spot.index), &root);
    flag.transform().setLocalPosition(spot.at);
    flag.transform().setLocalRotation(turned(spot.heading));
    flagBoxes(flag, kFlagHeight);
  }
}

}  // namespace game::track
