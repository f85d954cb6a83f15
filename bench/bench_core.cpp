// One frame of the engine core with 1,000 live behaviours, each with a frame step, a pending
// timed invocation and a waiting routine: the per-frame cost of the game's own machinery.
#include <benchmark/benchmark.h>

#include "engine/scene/engine.h"

namespace {

struct Busy : vt::Behaviour {
  VT_BEHAVIOUR(Busy)
 public:
  float angle = 0;
  int calls = 0;
  void update() override { angle += 0.5f; }
  void ping() {
    ++calls;
    invoke("ping", 0.25);  // always one invocation pending
  }
  vt::Routine loop() {
    for (;;) co_await vt::waitSeconds(0.1);
  }
  static void bind(vt::Bindings<Busy>& b) { b.method("ping", &Busy::ping).routine("loop", &Busy::loop); }
};

void BM_FrameWith1000Behaviours(benchmark::State& state) {
  vt::Engine engine(vt::EngineConfig{"", false});
  for (int i = 0; i < 1000; ++i) {
    vt::SceneObject& o = engine.createObject("Obj" + std::to_string(i));
    Busy& b = o.addComponent<Busy>();
    b.invoke("ping", 0.01 * (i % 25));
    b.startRoutine("loop");
  }
  engine.runFrames(2);
  for (auto _ : state) engine.frame(vt::Time::kFixedFrame);
  state.counters["behaviours"] = static_cast<double>(engine.behaviourCount());
  state.counters["invocations"] = static_cast<double>(engine.scheduler().pendingInvocations());
  state.counters["routines"] = static_cast<double>(engine.scheduler().runningRoutines());
}
BENCHMARK(BM_FrameWith1000Behaviours)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
