// One physics tick of a car driven by the autopilot over a 5,000-triangle track with 50 trigger
// volumes: the cost that decides how much faster than real time a level attempt can be proven.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/scene/engine.h"
#include "engine/physics/components.h"
#include "engine/physics/physics_world.h"
#include "engine/vehicle/vehicle_controller.h"

namespace {

// A long rolling strip of road: 2 x 1250 quads = 5,000 triangles, gently up and down.
void buildTrack(vt::Engine& e) {
  vt::SceneObject& track = e.createObject("Track");
  auto& mesh = track.addComponent<vt::MeshCollider>();
  const int rows = 1251;
  const float step = 1.6f, halfWidth = 8.0f;
  for (int i = 0; i < rows; ++i) {
    float z = i * step;
    float y = 1.5f * std::sin(z * 0.02f);
    mesh.vertices.push_back({-halfWidth, y, z});
    mesh.vertices.push_back({halfWidth, y, z});
  }
  for (uint32_t i = 0; i + 1 < rows; ++i) {
    uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
    mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
  }
}

void buildTriggers(vt::Engine& e) {
  for (int i = 0; i < 50; ++i) {
    vt::SceneObject& t = e.createObject("Coin" + std::to_string(i));
    t.setTag("coin");
    t.transform().setPosition({(i % 3 - 1) * 3.0f, 1.5f, 20.0f + i * 38.0f});
    auto& box = t.addComponent<vt::BoxCollider>();
    box.isTrigger = true;
    box.size = {1.5f, 1.5f, 1.5f};
  }
}

struct Scene {
  Scene() : engine(std::make_unique<vt::Engine>(vt::EngineConfig{"", false, false})) {
    world = vt::installPhysics(*engine);
    buildTrack(*engine);
    buildTriggers(*engine);
    vt::SceneObject& car = engine->createObject("Car");
    car.transform().setPosition({0, 2, 5});
    auto& v = car.addComponent<vt::VehicleController>();
    v.usePlayerControls = false;
    v.autopilot().setWaypoints({{0, 0, 10}, {0, 0, 1990}});
    v.setAutopilot(true);
    engine->advance(2.0);  // settled and rolling
  }
  ~Scene() {
    world.reset();
    engine.reset();
  }
  std::unique_ptr<vt::Engine> engine;
  std::unique_ptr<vt::PhysicsWorld> world;
};

void BM_PhysicsTickCarOnTrack(benchmark::State& state) {
  Scene scene;
  int ticks = 0;
  for (auto _ : state) {
    scene.world->stepOnce();
    // Start the run again before the car leaves the track, outside the timing.
    if (++ticks == 120 * 40) {
      state.PauseTiming();
      scene.~Scene();
      new (&scene) Scene();
      ticks = 0;
      state.ResumeTiming();
    }
  }
  state.counters["triggers"] = static_cast<double>(scene.world->triggerCount());
}
BENCHMARK(BM_PhysicsTickCarOnTrack);

// A whole headless frame of the same scene (two ticks, the once-a-frame sync, the trigger step):
// per frame, so half of it is the cost of a tick in a real run.
void BM_PhysicsFrameCarOnTrack(benchmark::State& state) {
  Scene scene;
  int frames = 0;
  for (auto _ : state) {
    scene.engine->frame(vt::Time::kFixedFrame);
    if (++frames == 60 * 40) {
      state.PauseTiming();
      scene.~Scene();
      new (&scene) Scene();
      frames = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_PhysicsFrameCarOnTrack);

}  // namespace

BENCHMARK_MAIN();
