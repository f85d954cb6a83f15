// Per-frame cost of the service side: one frame of the ads simulator with banners up and nothing
// due, a remote-configuration read, and one analytics event written to its JSON-lines file.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/scene/engine.h"
#include "engine/services/ads_objects.h"
#include "engine/services/platform_services.h"
#include "game/services/FirebaseManager.h"

namespace {

// The folder has a fixed name under the system's temporary directory, so repeated calls return the
// same path; creating it when it already exists is not an error.
std::string benchDir() {
  auto dir = std::filesystem::temp_directory_path() / "vt-services-bench";
  std::filesystem::create_directories(dir);
  return dir.string();
}

void BM_AdsSimulatorFrame(benchmark::State& state) {
  vt::Engine engine(vt::EngineConfig{"", false, false});
  vt::ServiceSettings s;
  // Has to be in the settings before the services are built from them.
  s.set("ads.latency", "0");
  vt::PlatformServices services(engine, s);
  vt::ads::BannerView top(services.ads(), "unit", vt::ads::AdSize::banner(), vt::ads::AdPosition::Top);
  top.loadAd({});
  top.show();
  // Run before the timed loop, so the load and show requested above stay out of the figure.
  engine.runFrames(2);
  // Calls the ads step directly instead of `engine.frame`, so no other system's work is counted.
  for (auto _ : state) services.ads().input(engine);
}
BENCHMARK(BM_AdsSimulatorFrame);

void BM_RemoteValueRead(benchmark::State& state) {
  vt::Engine engine(vt::EngineConfig{"", false, false});
  vt::PlatformServices services(engine, {});
  services.remoteConfig().checkDependencies({});
  services.remoteConfig().setDefaults(FirebaseManager::Defaults(), {});
  // Without `DoNotOptimize` the unused result could let the compiler drop work from the read.
  for (auto _ : state) benchmark::DoNotOptimize(services.remoteConfig().getValue("levelcompletionadfrequency"));
}
BENCHMARK(BM_RemoteValueRead);

void BM_AnalyticsEventToFile(benchmark::State& state) {
  const std::string dir = benchDir();
  vt::Engine engine(vt::EngineConfig{dir, false, false});
  vt::PlatformServices services(engine, {});
  for (auto _ : state) {
    engine.analytics().logEvent("level_savepoint", {{"level", "Level_12"}, {"SavePoint", "S_SavePoint3"}});
    // Bounds the events held in memory however many iterations run: the list is emptied when it
    // reaches 10,001, and that occasional clear is part of the measured time.
    if (engine.analytics().events().size() > 10000) engine.analytics().clear();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AnalyticsEventToFile);

}  // namespace

BENCHMARK_MAIN();
