#pragma once
// The inside of the ads SDK simulator, shared by the simulator and its ad objects: the ad records,
// the SDK thread and its timed event queue, and what is on screen. Not for game code.
//
// The SDK's clock is the engine's real (unscaled) frame time, advanced once a frame; events are
// raised on the SDK thread when the clock reaches them. At each advance the main thread waits
// until every event that is due has been raised, so what they queue for the main thread runs in
// the same frame, and headless runs are the same every time.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include "engine/services/ads_types.h"

namespace vt::ads::detail {

struct Record {
  uint64_t id = 0;
  AdFormat format = AdFormat::Interstitial;
  std::string unitId;
  AdSize size;
  AdPosition position = AdPosition::Top;
  AdEvents events;
  std::function<void(const Reward&)> rewardCall;  // rewarded interstitial: given with show
  bool loaded = false;
  bool visible = false;
};

struct TickResult {
  bool goBackground = false;
  uint64_t openedId = 0;  // a full-screen ad that took the screen this frame
  uint64_t closedId = 0;  // a full-screen ad that left the screen this frame
};

class Core {
 public:
  explicit Core(SimulatorOptions options);
  ~Core();
  void stop();

  uint64_t create(AdFormat format, std::string unitId, AdSize size = {}, AdPosition position = AdPosition::Top);
  void setEvents(uint64_t id, AdEvents events);
  // After this returns no event of the ad runs, unless called from the SDK thread itself.
  void destroy(uint64_t id);
  // Decides fill now and raises loaded or failed-to-load after the latency. `completion`, when
  // given, runs on the SDK thread instead of the two events (the formats that load by callback).
  void load(uint64_t id, std::function<void(bool ok, const std::string& error)> completion = {});
  bool isLoaded(uint64_t id) const;
  void show(uint64_t id, std::function<void(const Reward&)> rewardCall = {});
  void setVisible(uint64_t id, bool visible);
  void clickBanner(uint64_t id);
  void requestClose();

  // Runs `raise` on the SDK thread after `delay` seconds of the SDK clock; `id` ties it to an ad
  // (0: to none) so destroying the ad drops it.
  void schedule(uint64_t id, double delay, std::function<void()> raise);
  // Raises one of an ad's events with the handler it has when the event is raised.
  template <class M, class... A>
  void raise(uint64_t id, M member, A... args) {
    schedule(id, 0, [this, id, member, args...] {
      std::function handler = handlerOf(id, member);
      if (handler) handler(args...);
    });
  }
  template <class M>
  auto handlerOf(uint64_t id, M member) {
    std::lock_guard lock(mutex_);
    auto it = records_.find(id);
    return it == records_.end() ? decltype(AdEvents{}.*member){} : it->second.events.*member;
  }

  TickResult tick(double realSeconds);
  void finishOpen(uint64_t id);   // raises the opening events once the app is in the background
  void finishClose(uint64_t id);  // raises the closed event after the app is back in front
  void waitForDue();

  AdsSnapshot snapshot() const;
  // Moves whenever snapshot() may show something else: an ad made, loaded, shown, hidden or
  // destroyed, a full-screen ad taking or leaving the screen (not its clock). Read without the
  // lock, so what lays out around the ads can ask every frame for nothing.
  uint64_t changes() const { return changes_.load(std::memory_order_acquire); }
  void setInitialized() {
    std::lock_guard lock(mutex_);
    initialized_ = true;
    changed();
  }
  bool initialized() const { std::lock_guard lock(mutex_); return initialized_; }
  void setBehaviour(AdFormat format, FormatBehaviour behaviour);
  FormatBehaviour behaviour(AdFormat format) const;
  double latency() const { return options_.latency; }
  double initLatency() const { return options_.initLatency; }
  size_t liveAds() const { std::lock_guard lock(mutex_); return records_.size(); }

 private:
  struct Event {
    double due;
    uint64_t seq;
    uint64_t id;
    std::function<void()> raise;
  };
  struct Screen {
    uint64_t id;
    double elapsed = 0;
    double duration = 0;
    bool rewardDone = false;
    bool opened = false;
  };
  void loop();
  bool dueLocked() const;
  void changed() { changes_.fetch_add(1, std::memory_order_release); }  // under the lock

  SimulatorOptions options_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::multimap<std::pair<double, uint64_t>, Event> queue_;
  std::map<uint64_t, Record> records_;
  std::map<int, int> showFailuresLeft_;
  std::mt19937_64 rng_;
  std::optional<Screen> screen_;
  bool closeRequested_ = false;
  bool initialized_ = false;
  double clock_ = 0;
  uint64_t nextId_ = 1, nextSeq_ = 1, inFlight_ = 0;
  std::atomic<uint64_t> changes_{1};
  bool raising_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace vt::ads::detail
