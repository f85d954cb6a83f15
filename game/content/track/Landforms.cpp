/*
 * Scatters landforms along a route from a seed and gives each one boxes that stop the camera.
 * planLandforms draws the places, sizes and trees; addLandformBlockers then turns that list into
 * bodies, taking each shape from landformOutline. Both steps need the same theme, as it decides
 * the heights in the first and the outline in the second.
 */
#include "game/content/track/Landforms.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "engine/physics/components.h"
#include "game/content/track/RoadsideProps.h"

namespace game::track {

// Heights count from the landform's foot, lowest first, which the blockers rely on. An island
// starts 0.5 m below the ground; a last radius of 0 is a pointed tip.
std::vector<LandformSlice> landformOutline(Theme theme, float r, float h) {
  switch (theme) {
    case Theme::Islands: return {{-0.5f, r * 1.15f}, {0.8f, r * 0.9f}, {0.8f + h, r * 0.15f}};
    case Theme::Desert: return {{0, r}, {h * 0.7f, r * 0.8f}, {h * 0.7f + 0.8f, r * 0.72f}};
    case Theme::Peaks: return {{0, r}, {h * 0.6f, r * 0.35f}, {h, 0}};
    case Theme::Valley:
    default: return {{0, r}, {h * 0.75f, r * 0.45f}, {h, 0}};
  }
}

std::vector<Landform> planLandforms(const std::vector<RoutePoint>& route, Theme theme, float ground,
                                    vt::GraphicsQuality quality, uint32_t seed) {
  std::vector<Landform> out;
  // Each draw moves this one generator on, rejected spots included, so adding or reordering a draw
  // changes the landforms that follow it.
  std::minstd_rand random(seed);
  auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); };
  const int perPoint = quality == vt::GraphicsQuality::Low ? 1 : quality == vt::GraphicsQuality::High ? 3 : 2;
  // Thins long routes: 600 points give a step of 10 and 60 stops. Below 60 points the division
  // gives 0, and the minimum of 1 keeps the loop moving.
  const size_t step = std::max<size_t>(1, route.size() / 60);
  for (size_t i = 0; i < route.size(); i += step) {
    const vt::Vec3 c = route[i].position;
    for (int k = 0; k < perPoint; ++k) {
      const float angle = uniform(0, 2 * vt::kPi), distance = uniform(70, 340);
      Landform l;
      l.at = {c.x + std::cos(angle) * distance, ground, c.z + std::sin(angle) * distance};
      l.radius = uniform(14, 45);
      // Tested against the whole route, since a spot 70 m from this point may lie beside another
      // bend.
      if (!clearOfRoad(route, l.at, l.radius + 4)) continue;
      l.height = uniform(8, 30) * (theme == Theme::Peaks ? 2.0f : 1.0f);
      l.sides = 7 + static_cast<int>(uniform(0, 4));
      const float a2 = uniform(0, 2 * vt::kPi);
      const float d2 = theme == Theme::Islands ? l.radius * 0.7f : uniform(l.radius + 3, l.radius + 25);
      l.treeAt = {l.at.x + std::cos(a2) * d2, ground + (theme == Theme::Islands ? 0.8f : 0), l.at.z + std::sin(a2) * d2};
      l.hasTree = clearOfRoad(route, l.treeAt, 6);
      if (l.hasTree) {
        l.treeSize = uniform(0.9f, 1.5f);
        l.treePick = uniform(0, 1);
      }
      out.push_back(l);
    }
  }
  return out;
}

void addLandformBlockers(vt::Engine& e, vt::SceneObject& root, const std::vector<Landform>& landforms, Theme theme) {
  int n = 0;
  for (const Landform& l : landforms) {
    vt::SceneObject& o = e.createObject("LandformBlocker" + std::to_string(++n), &root);
    o.transform().setLocalPosition(l.at);
    // Each stretch of the outline in slices at most 5 m tall, each slice a box about as wide as
    // the square inside the slice's middle (a polygon of seven sides or more): near a peak's tip
    // its corners stand out a little, so the camera stops just short of the rock.
    const std::vector<LandformSlice> outline = landformOutline(theme, l.radius, l.height);
    for (size_t i = 0; i + 1 < outline.size(); ++i) {
      const LandformSlice a = outline[i], b = outline[i + 1];
      // A 60 m peak's lower stretch is 36 m, so it gets 8 slices of 4.5 m; a mesa's 0.8 m cap
      // still gets one.
      const int slices = std::clamp(static_cast<int>(std::ceil((b.y - a.y) / 5)), 1, 12);
      for (int s = 0; s < slices; ++s) {
        const float y0 = a.y + (b.y - a.y) * s / slices, y1 = a.y + (b.y - a.y) * (s + 1) / slices;
        const float half = 0.65f * (a.radius + (b.radius - a.radius) * (s + 0.5f) / slices);
        if (half < 0.3f) continue;
        vt::CameraBlocker::add(o, {0, (y0 + y1) / 2, 0}, {2 * half, y1 - y0, 2 * half});
      }
    }
  }
}

}  // namespace game::track
