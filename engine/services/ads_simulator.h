#pragma once
// The ads SDK simulator: what the game's ad adapter needs of an ads SDK, run locally.
//
// Simulates: initialisation with a completion; a request configuration and the iOS pause option
// (kept, no effect on the desktop); banners, interstitials, rewarded videos, rewarded
// interstitials and app-open ads with their loads, shows and events (ads_objects.h); the
// main-thread executor. Events are raised on the SDK's own thread after the configured latency,
// on the SDK clock (the engine's real frame time). Fill, load failures, show failures and an
// earned or unearned reward are set per format by the settings and the command line, and every
// failure path can be forced from a test with setBehaviour. A full-screen ad sends the app to the
// background while it is on screen and brings it back when it closes; the return to the
// foreground is reported before the ad's closed event is raised, as on a phone.
// Leaves out: real creatives and networks, mediation, ad expiry, native ads and consent forms.
//
// The window draws what snapshot() returns (see docs/services.md); its close control calls
// closeFullScreen(). Headless, full-screen ads close by themselves after their seconds.
#include <functional>
#include <memory>

#include "engine/scene/engine.h"
#include "engine/services/ads_types.h"

namespace vt {
class AdsOverlay;
}

namespace vt::ads {

namespace detail {
class Core;
}

class AdsSimulator : public EngineSystem {
 public:
  // Adds itself to the engine's frame; removes itself when destroyed.
  AdsSimulator(Engine& engine, SimulatorOptions options);
  ~AdsSimulator() override;
  AdsSimulator(const AdsSimulator&) = delete;
  AdsSimulator& operator=(const AdsSimulator&) = delete;

  void setiOSAppPauseOnBackground(bool on) { pauseOnBackground_ = on; }
  bool iOSAppPauseOnBackground() const { return pauseOnBackground_; }
  void setRequestConfiguration(const RequestConfiguration& c) { requestConfiguration_ = c; }
  const RequestConfiguration& requestConfiguration() const { return requestConfiguration_; }
  // `onComplete` runs on the SDK thread after the initialisation latency.
  void initialize(std::function<void()> onComplete);
  bool initialized() const;

  // The executor: `work` runs on the main thread during the next frame, in the order queued.
  void executeInUpdate(std::function<void()> work);

  AdsSnapshot snapshot() const;
  // Moves whenever the snapshot may show something else, a full-screen ad's clock aside; cheap.
  uint64_t changes() const;
  void closeFullScreen();          // the full-screen ad's close control
  void clickBanner(uint64_t id);   // a tap on a banner: opened, then closed
  void setBehaviour(AdFormat format, FormatBehaviour behaviour);
  FormatBehaviour behaviour(AdFormat format) const;
  size_t liveAds() const;

  // Frame step: advances the SDK clock, moves the app between background and foreground, and
  // waits until the events that are due have been raised.
  void input(Engine& engine) override;

  std::shared_ptr<detail::Core> core() const { return core_; }
  Engine& engine() const { return engine_; }

 private:
  Engine& engine_;
  std::shared_ptr<detail::Core> core_;
  // The simulator's views on screen: above the game's widgets for presses and drawing.
  std::unique_ptr<AdsOverlay> overlay_;
  RequestConfiguration requestConfiguration_;
  bool pauseOnBackground_ = false;
};

}  // namespace vt::ads
