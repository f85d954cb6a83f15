// The frame's cost and the level's load as ratios measured inside one process, so that a slower
// or a loaded machine measures the same figures: the test command's performance stage runs it
// with --check and fails when a ratio passes its limit (docs/frame-order.md).
//
//   frame / physics floor, levels 1, 20 and 40: the game's cost per simulated second while the
//     autopilot drives the level, against the same car on the same track from the same moment
//     with the interface and every behaviour but the car's own controller stripped (the physics
//     floor: Bullet, the car and the trigger tests). Work that walks the scene every frame, or
//     grows with the level's size, shows here.
//   level 40 frame / level 1 frame: the same cost of the whole game on the longest track against
//     the shortest; the tracks differ, so this is a looser guard than the floor.
//   level load / JSON parse: loading the level scene (as a retry does: every object, component
//     and field, the track and the fifteen cars) against a plain JSON parse of the scene's files.
//
// Each figure is the median of several rounds, the two sides of a ratio measured one after the
// other in every round, so a drifting machine moves both; times are the measuring thread's own
// CPU time, so a busy machine that keeps it waiting for a core does not count against it. Without --check it prints the figures.
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_app.h"
#include "engine/core/regular_file.h"
#include "engine/physics/components.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/content/LevelContent.h"
#include "game/level/Car_Manager.h"

namespace {

// The CPU time of this thread: what the measured frames cost, whatever else the machine runs
// meanwhile (a wall clock counts the time the thread waited for a core too).
struct Clock {
  using time_point = double;
  static double now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  }
};

double secondsSince(Clock::time_point t) { return Clock::now() - t; }

// The limits, from what the engine does with a margin (docs/frame-order.md says where they
// come from). A frame that walked the scene once more would pass the first by far.
constexpr double kFrameOverFloorLimit = 2.0;
constexpr double kLoadOverParseLimit = 4.0;
// A frame of level 40 against one of level 1: work that grows with the length of the track.
constexpr double kLongOverShortLimit = 1.3;

constexpr int kRounds = 9;
constexpr double kDriveSeconds = 12;  // of game time in each measured window

struct Window {
  double wall = 0;
  double game = 0;
  double costPerSecond() const { return game > 0 ? wall / game : 0; }
};

bool keptForTheFloor(const vt::Behaviour& b) {
  static const std::set<std::string> kept = {"RigidBody", "BoxCollider", "SphereCollider", "ConvexHullCollider",
                                             "MeshCollider", "VehicleController"};
  return kept.count(b.info().name) > 0;
}

// Everything but the physics and the car's controller off: the behaviours disabled, the UI and
// the audio out of the frame.
void stripToPhysics(app::Run& run) {
  vt::Engine& e = *run.engine;
  std::vector<vt::Behaviour*> off;
  e.forEachObject([&](vt::SceneObject& o) {
    for (const auto& c : o.components())
      if (c->enabled() && !keptForTheFloor(*c)) off.push_back(c.get());
  });
  for (vt::Behaviour* b : off) b->setEnabled(false);
  if (run.ui) e.removeSystem(run.ui.get());
  if (run.audio) e.removeSystem(run.audio.get());
}

// The measured frames, apart, so a profiler can be told to count only them
// (valgrind --tool=callgrind --toggle-collect='*measuredWindow*').
[[gnu::noinline]] Window measuredWindow(vt::Engine& e) {
  Window w;
  const double start = e.time().time();
  const Clock::time_point t = Clock::now();
  while (e.time().time() - start < kDriveSeconds && !e.app().quitRequested()) e.frame(vt::Time::kFixedFrame);
  w.wall = secondsSince(t);
  w.game = e.time().time() - start;
  return w;
}

// A level prepared as `--headless --level N --car 0 --autoplay`, driven until the autopilot has
// the car, then `kDriveSeconds` of game time measured, whole or stripped to the physics floor.
Window drive(int level, bool floor) {
  app::Options o;
  o.headless = true;
  o.autoplay = true;
  o.level = level;
  o.car = 0;
  app::Run run;
  std::string error;
  if (!app::prepare(o, true, run, error)) {
    std::fprintf(stderr, "level %d: %s\n", level, error.c_str());
    std::exit(2);
  }
  vt::Engine& e = *run.engine;
  for (int frames = 0; frames < 60 * 30; ++frames) {
    e.frame(vt::Time::kFixedFrame);
    Car_Manager* car = Car_Manager::instance;
    auto* vc = car ? car->gameObject().getComponent<vt::VehicleController>() : nullptr;
    if (vc && vc->autopilotEngaged()) break;
  }
  e.advance(1.0);  // under way
  if (floor) stripToPhysics(run);
  return measuredWindow(e);
}

// The files the level scene is built from: its own and every prefab it names, read once.
void collectSceneFiles(const std::string& dir, const std::string& file, std::set<std::string>& seen,
                       std::vector<std::string>& texts) {
  if (!seen.insert(file).second) return;
  std::string error;
  auto text = vt::readRegularFile(dir + "/" + file, 1 << 20, error);
  if (!text) return;
  texts.push_back(*text);
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
    if (j.is_object()) {
      if (auto p = j.find("prefab"); p != j.end() && p->is_string()) collectSceneFiles(dir, p->get<std::string>(), seen, texts);
      for (const auto& [k, v] : j.items()) walk(v);
    } else if (j.is_array()) {
      for (const auto& v : j) walk(v);
    }
  };
  walk(nlohmann::json::parse(*text, nullptr, false));
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

struct Figure {
  std::string name;
  double ratio;
  double limit;
  std::string detail;
};

Figure frameOverFloor(int level) {
  std::vector<double> ratios, full, bare;
  for (int r = 0; r < kRounds; ++r) {
    // Alternate which side goes first, so a warming cache favours neither.
    Window a, b;
    if (r % 2 == 0) {
      a = drive(level, false);
      b = drive(level, true);
    } else {
      b = drive(level, true);
      a = drive(level, false);
    }
    ratios.push_back(a.costPerSecond() / b.costPerSecond());
    full.push_back(a.costPerSecond());
    bare.push_back(b.costPerSecond());
  }
  char detail[160];
  std::snprintf(detail, sizeof detail, "%.3f ms per simulated second against %.3f (%.0fx and %.0fx real time)",
                median(full) * 1e3, median(bare) * 1e3, 1 / median(full), 1 / median(bare));
  return {"level " + std::to_string(level) + " frame / physics floor", median(ratios), kFrameOverFloorLimit, detail};
}

Figure longOverShort() {
  std::vector<double> ratios;
  for (int r = 0; r < kRounds; ++r) {
    Window shortest, longest;
    if (r % 2 == 0) {
      shortest = drive(1, false);
      longest = drive(40, false);
    } else {
      longest = drive(40, false);
      shortest = drive(1, false);
    }
    ratios.push_back(longest.costPerSecond() / shortest.costPerSecond());
  }
  return {"level 40 frame / level 1 frame", median(ratios), kLongOverShortLimit, "per simulated second, the whole game"};
}

Figure loadOverParse() {
  const std::string dir = game::contentDir() + "/scenes";
  std::set<std::string> seen;
  std::vector<std::string> texts;
  collectSceneFiles(dir, "level.json", seen, texts);
  {
    std::string error;
    if (auto t = vt::readRegularFile(game::contentDir() + "/levels/level20.json", 1 << 20, error)) texts.push_back(*t);
  }
  // As an autopilot run: nothing is written anywhere, nothing printed.
  app::Options o;
  o.headless = true;
  o.autoplay = true;
  o.level = 20;
  auto run = std::make_unique<app::Run>();
  std::string error;
  if (!app::prepare(o, true, *run, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(2);
  }
  std::vector<double> ratios, loads, parses;
  constexpr int kBatch = 5;
  for (int r = 0; r < kRounds; ++r) {
    Clock::time_point t = Clock::now();
    for (int i = 0; i < kBatch; ++i) run->engine->scenes().switchNow("InGame");
    const double load = secondsSince(t) / kBatch;
    t = Clock::now();
    size_t kept = 0;
    for (int i = 0; i < kBatch; ++i)
      for (const std::string& text : texts) kept += nlohmann::json::parse(text, nullptr, false).size();
    const double parse = secondsSince(t) / kBatch;
    if (kept == 0) std::exit(2);
    ratios.push_back(load / parse);
    loads.push_back(load);
    parses.push_back(parse);
  }
  run.reset();
  char detail[160];
  std::snprintf(detail, sizeof detail, "%.0f us against %.0f us for %zu files", median(loads) * 1e6,
                median(parses) * 1e6, texts.size());
  return {"level 20 load / JSON parse of its files", median(ratios), kLoadOverParseLimit, detail};
}

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--check") == 0) {
      check = true;
    } else if (std::strcmp(argv[i], "--drive") == 0 && i + 2 < argc) {
      // For a profiler: one side of a ratio alone, `--drive LEVEL full|floor`.
      const int level = std::atoi(argv[i + 1]);
      const bool floor = std::strcmp(argv[i + 2], "floor") == 0;
      const Window w = drive(level, floor);
      std::printf("level %d %s: %.3f ms per simulated second\n", level, floor ? "floor" : "full", w.costPerSecond() * 1e3);
      return 0;
    } else {
      std::fprintf(stderr, "usage: %s [--check | --drive LEVEL full|floor]\n", argv[0]);
      return 2;
    }
  }
  std::vector<Figure> figures;
  for (int level : {1, 20, 40}) figures.push_back(frameOverFloor(level));
  figures.push_back(longOverShort());
  figures.push_back(loadOverParse());
  bool over = false;
  for (const Figure& f : figures) {
    const bool bad = f.ratio > f.limit;
    over = over || bad;
    std::printf("%-42s %6.2f  (limit %.2f)%s  %s\n", f.name.c_str(), f.ratio, f.limit, bad ? "  OVER" : "",
                f.detail.c_str());
  }
  if (check && over) {
    std::printf("a ratio is over its limit: something costs more per frame or per load than it did\n");
    return 1;
  }
  return 0;
}
