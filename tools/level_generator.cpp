// Writes the 40 career tracks, the free-mode track and the coin table into a content folder:
//   level_generator content/levels
// The tracks follow one difficulty curve: the first levels are short, wide and flat with a single
// save point; later ones grow longer, higher and narrower, with turns, jumps, obstacles, glass
// and up to seven save points. The generator is seeded by the level number, so running it again
// gives the same files; edit a file by hand afterwards if a level needs a special touch.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "game/content/track/TrackFormat.h"

using game::track::Piece;
using game::track::TrackDef;

namespace {

Piece piece(std::string kind, std::initializer_list<float> numbers = {}) {
  Piece p;
  p.kind = std::move(kind);
  float* slots[] = {&p.a, &p.b, &p.c};
  for (float n : numbers) *slots[p.numbers++] = n;
  return p;
}

// Road from the far side of a gap to the jump's exit trigger.
constexpr float kLandingRoad = 10;

float round1(float v) { return std::round(v * 10) / 10; }

struct Generated {
  TrackDef def;
  float length = 0;
};

Generated career(int level) {
  std::mt19937 rng(static_cast<unsigned>(level) * 7919u);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  float d = (level - 1) / 39.0f;  // 0 at level 1, 1 at level 40
  Generated g;
  g.def.name = "level" + std::to_string(level) + "_";
  g.def.level = level;
  auto& out = g.def.pieces;
  auto road = [&](Piece p) {
    g.length += p.a;
    out.push_back(std::move(p));
  };

  float width = round1(12 - 4.5f * d);
  int saves = 1 + static_cast<int>(std::round(6 * d));
  int perSection = 2 + static_cast<int>(std::round(3 * d));
  road(piece("road", {30, width}));
  out.push_back(piece("coin", {4}));
  road(piece("road", {20}));
  int stars = 0;
  for (int s = 0; s <= saves; ++s) {
    if (s > 0) {
      road(piece("road", {14}));
      out.push_back(piece("save"));
      road(piece("road", {16}));
    }
    for (int i = 0; i < perSection; ++i) {
      float roll = uniform(0, 1);
      bool jumps = level >= 4 && roll < 0.15f + 0.3f * d;
      if (jumps) {
        // The ramp ends at the gap, so the car leaves it climbing: a launch rather than a drop
        // off a ledge, which needs less speed and lands the car nose first on the far side.
        road(piece("ramp", {14, round1(1.4f + 0.6f * d)}));
        out.push_back(piece("jumpcam"));
        road(piece("gap", {round1(5 + 6 * d), round1(uniform(0.5f, 1.5f + d))}));
        // The car comes down 4 to 8 m past the gap; the slow motion and the side view end a
        // few metres after that, so the chase camera is back soon after the landing.
        road(piece("road", {kLandingRoad}));
        out.push_back(piece("jumpexit"));
        road(piece("road", {30 - kLandingRoad}));
      } else if (roll < 0.55f && level >= 2) {
        float deg = round1(uniform(15, 25 + 30 * d)) * (uniform(0, 1) < 0.5f ? -1 : 1);
        road(piece("turn", {round1(uniform(26, 36)), deg}));
      } else if (roll < 0.8f) {
        // More climbing than falling, so later tracks stand higher above the ground.
        float rise = round1(uniform(-1.0f, 2.0f + 4 * d));
        road(piece("ramp", {round1(uniform(20, 30)), rise}));
      } else {
        road(piece("road", {round1(uniform(20, 36))}));
      }
      if (level >= 6 && uniform(0, 1) < 0.25f + 0.25f * d) {
        out.push_back(piece("obstacle"));
        road(piece("road", {36}));
      }
      if (level >= 8 && uniform(0, 1) < 0.2f) {
        out.push_back(piece("glass"));
        road(piece("road", {10}));
      }
      if (level >= 10 && uniform(0, 1) < 0.2f) {
        out.push_back(piece("path"));
        road(piece("road", {24}));
      }
    }
    if (stars < 3 && (s % 2 == 0 || s == saves)) {
      out.push_back(piece("star"));
      road(piece("road", {10}));
      ++stars;
    }
    if (s == saves / 2 && level >= 5) out.push_back(piece("gift"));
    out.push_back(piece(s % 2 ? "bigcoin" : "coin", {3}));
    road(piece("road", {12}));
  }
  // Levels 3 and 15 watch a jump from a fixed camera, so they always have one.
  if ((level == 3 || level == 15)) {
    road(piece("ramp", {14, 1.4f}));
    out.push_back(piece("jumpcam"));
    road(piece("gap", {6, 0.8f}));
    road(piece("road", {kLandingRoad}));
    out.push_back(piece("jumpexit"));
    road(piece("road", {28 - kLandingRoad}));
  }
  road(piece("road", {20}));
  out.push_back(piece("finish"));
  road(piece("road", {30}));
  // Time for a steady 9 m/s plus the start, rounded up to ten seconds: generous early on, and
  // the longer tracks ask for a cleaner run.
  g.def.time = std::ceil((g.length / 9.0f + 20) / 10) * 10;
  return g;
}

TrackDef freeTrack() {
  TrackDef def;
  def.name = "FreeTrack";
  def.level = 0;
  auto& out = def.pieces;
  out.push_back(piece("road", {40, 14}));
  const float turns[] = {40, -30, 60, -45, 30, -60};
  for (int i = 0; i < 6; ++i) {
    out.push_back(piece("coin", {5}));
    out.push_back(piece("road", {20}));
    out.push_back(piece("ramp", {14, 1.6f}));
    out.push_back(piece("jumpcam"));
    out.push_back(piece("gap", {8, 1}));
    out.push_back(piece("road", {kLandingRoad}));
    out.push_back(piece("jumpexit"));
    out.push_back(piece("road", {20 - kLandingRoad}));
    out.push_back(piece("turn", {36, turns[i]}));
    out.push_back(piece("ramp", {24, i % 2 ? -2.0f : 3.0f}));
    if (i == 2) out.push_back(piece("gift"));
  }
  out.push_back(piece("road", {20}));
  out.push_back(piece("finish"));
  out.push_back(piece("road", {30}));
  return def;
}

bool writeFile(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary);
  f << text;
  if (!f) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: level_generator OUTPUT_FOLDER\n");
    return 2;
  }
  std::string dir = argv[1];
  std::string coins = "{\"levels\": [";
  for (int k = 1; k <= 40; ++k) {
    Generated g = career(k);
    if (!writeFile(dir + "/level" + std::to_string(k) + ".json", game::track::writeTrack(g.def))) return 1;
    coins += std::to_string(50 + 10 * (k - 1)) + (k < 40 ? ", " : "");
    std::printf("level %2d: %4.0f m, %3.0f s\n", k, g.length, g.def.time);
  }
  coins += "]}\n";
  if (!writeFile(dir + "/free.json", game::track::writeTrack(freeTrack()))) return 1;
  if (!writeFile(dir + "/LevelScore.json", coins)) return 1;
  return 0;
}
