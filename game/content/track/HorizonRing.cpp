#include "game/content/track/HorizonRing.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/visuals/mesh_builder.h"
#include "game/content/track/TrackScenery.h"

namespace game::track {

namespace {

constexpr int kColumns = 96;

struct Layer {
  float radius, low, high;  // metres out; the skyline's lowest and highest
  vt::Color foot, top;
};

// The skyline's height at each column, from 0 to 1, in the theme's manner.
std::vector<float> skyline(Theme theme, std::minstd_rand& random) {
  auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); };
  const float p1 = uniform(0, 6.3f), p2 = uniform(0, 6.3f), p3 = uniform(0, 6.3f);
  std::vector<float> h(kColumns);
  for (int i = 0; i < kColumns; ++i) {
    const float a = 2 * vt::kPi * i / kColumns;
    // Waves of three lengths: long swells, hills, and a ripple on them.
    const float wave = 0.5f + 0.28f * std::sin(a * 3 + p1) + 0.15f * std::sin(a * 7 + p2) + 0.07f * std::sin(a * 17 + p3);
    switch (theme) {
      case Theme::Islands:
        // Islands with open sea between them: only the crests stand out of the water.
        h[i] = std::max(0.0f, (wave - 0.5f) * 2.2f);
        break;
      case Theme::Desert:
        // Mesas: flat tops in two or three steps, steep sides.
        h[i] = wave < 0.45f ? 0.1f : wave < 0.62f ? 0.55f : 0.95f;
        break;
      case Theme::Peaks:
        // Jagged mountains: every other column a little higher, the crest sharpened.
        h[i] = std::clamp(wave * wave * 1.5f + (i % 2 == 0 ? 0.08f : 0.0f), 0.0f, 1.0f);
        break;
      case Theme::Valley:
      default:
        h[i] = std::clamp(wave, 0.0f, 1.0f);
        break;
    }
  }
  return h;
}

std::vector<Layer> layersOf(Theme theme) {
  switch (theme) {
    case Theme::Islands:
      return {{560, 0, 45, {0.86f, 0.78f, 0.56f, 1}, {0.3f, 0.52f, 0.3f, 1}}, {720, 0, 80, {0.3f, 0.5f, 0.32f, 1}, {0.36f, 0.56f, 0.36f, 1}}};
    case Theme::Desert:
      return {{560, 0, 45, {0.78f, 0.48f, 0.3f, 1}, {0.86f, 0.6f, 0.4f, 1}}, {720, 0, 90, {0.72f, 0.45f, 0.32f, 1}, {0.82f, 0.56f, 0.4f, 1}}};
    case Theme::Peaks:
      return {{560, 10, 110, {0.46f, 0.5f, 0.58f, 1}, {0.95f, 0.97f, 1, 1}}, {720, 30, 240, {0.5f, 0.55f, 0.64f, 1}, {0.96f, 0.97f, 1, 1}}};
    case Theme::Valley:
    default:
      return {{560, 8, 50, {0.26f, 0.44f, 0.24f, 1}, {0.34f, 0.52f, 0.28f, 1}}, {720, 20, 110, {0.3f, 0.46f, 0.32f, 1}, {0.4f, 0.54f, 0.4f, 1}}};
  }
}

}  // namespace

std::shared_ptr<const vt::Mesh> horizonRing(Theme theme, uint32_t seed) {
  std::minstd_rand random(seed * 2654435761u + 17);
  vt::MeshBuilder b;
  for (const Layer& layer : layersOf(theme)) {
    const std::vector<float> h = skyline(theme, random);
    auto at = [&](int i, float y) {
      const float a = 2 * vt::kPi * (i % kColumns) / kColumns;
      return vt::Vec3{std::cos(a) * layer.radius, y, std::sin(a) * layer.radius};
    };
    // Below the floor a little, so no seam of sky shows under the foot.
    const float foot = -3;
    for (int i = 0; i < kColumns; ++i) {
      const int j = i + 1;
      const float ya = layer.low + (layer.high - layer.low) * h[i], yb = layer.low + (layer.high - layer.low) * h[j % kColumns];
      if (ya <= 0.5f && yb <= 0.5f) continue;  // open sea or flat ground: nothing stands there
      // Faces turned to the eye in the middle; the upper part in the crest's colour.
      const float ma = ya * 0.62f, mb = yb * 0.62f;
      b.color(layer.foot).quad(at(i, foot), at(j, foot), at(j, mb), at(i, ma));
      b.color(layer.top).quad(at(i, ma), at(j, mb), at(j, yb), at(i, ya));
    }
  }
  return b.build();
}

}  // namespace game::track
