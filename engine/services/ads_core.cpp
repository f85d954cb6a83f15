// Implements the ads SDK simulator's core: ad records, the SDK thread with its event queue on the
// SDK clock, fill and failures from the settings, and the one full-screen ad slot. Leaves out
// real creatives, mediation, frequency capping and ad expiry: a loaded ad stays loaded.
#include "engine/services/ads_core.h"

#include <utility>

#include "engine/core/log.h"

namespace vt::ads::detail {

namespace {
bool isRewarded(AdFormat f) { return f == AdFormat::Rewarded || f == AdFormat::RewardedInterstitial; }
bool isFullScreen(AdFormat f) { return f != AdFormat::Banner; }
}  // namespace

// The generator is seeded from the member options_, since the parameter has already been moved
// from. The member order in the header matters: options_ comes before rng_, and thread_ comes
// last, so all that loop() touches exists before the thread starts.
Core::Core(SimulatorOptions options) : options_(std::move(options)), rng_(options_.seed) {
  thread_ = std::thread([this] { loop(); });
}

Core::~Core() { stop(); }

// Drops the events still queued and wakes both kinds of waiter, so that loop() returns and a
// blocked waitForDue() or destroy() gives up. An event already running is finished before the join
// returns.
void Core::stop() {
  decltype(queue_) dropped;  // destroyed off the lock: events may hold ad objects
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    dropped.swap(queue_);
  }
  wake_.notify_all();
  idle_.notify_all();
  // A thread cannot join itself, so a stop made from inside an event handler skips the join.
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void Core::loop() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stopping_ || dueLocked(); });
    if (stopping_) return;
    // The queue is ordered by due time, then by sequence number: events due at the same moment run
    // in the order they were scheduled.
    auto it = queue_.begin();
    Event e = std::move(it->second);
    queue_.erase(it);
    // Set before the lock is released, so waitForDue() and destroy() can tell that an event has
    // left the queue but is still running.
    raising_ = true;
    inFlight_ = e.id;
    lock.unlock();
    e.raise();
    e.raise = nullptr;  // what the event captured goes now, off the lock
    lock.lock();
    raising_ = false;
    inFlight_ = 0;
    idle_.notify_all();
  }
}

bool Core::dueLocked() const { return !queue_.empty() && queue_.begin()->first.first <= clock_; }

void Core::schedule(uint64_t id, double delay, std::function<void()> raise) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    // A zero or negative delay makes the event due at the current clock, so it can run without
    // another tick.
    const double due = clock_ + (delay > 0 ? delay : 0);
    const uint64_t seq = nextSeq_++;
    queue_.emplace(std::make_pair(due, seq), Event{due, seq, id, std::move(raise)});
  }
  wake_.notify_all();
}

void Core::waitForDue() {
  std::unique_lock lock(mutex_);
  // The clock moves in tick() without waking the SDK thread; an event it made due would leave
  // both threads waiting for each other, so the thread is woken here to look again. Only then:
  // waking it every frame would cost a thread switch a frame for nothing.
  if (dueLocked()) wake_.notify_all();
  // Handlers may schedule more events with no delay; those count as due as well, so the wait
  // covers the whole chain. The SDK thread must not call this, because its own running event keeps
  // raising_ true.
  idle_.wait(lock, [&] { return stopping_ || (!dueLocked() && !raising_); });
}

uint64_t Core::create(AdFormat format, std::string unitId, AdSize size, AdPosition position) {
  std::lock_guard lock(mutex_);
  Record r;
  r.id = nextId_++;
  r.format = format;
  r.unitId = std::move(unitId);
  r.size = size;
  r.position = position;
  records_[r.id] = std::move(r);
  changed();
  // The lock is still held, so this is the id just given out. Ids start at 1, which leaves 0 for
  // events tied to no ad.
  return nextId_ - 1;
}

void Core::setEvents(uint64_t id, AdEvents events) {
  std::lock_guard lock(mutex_);
  if (auto it = records_.find(id); it != records_.end()) it->second.events = std::move(events);
}

void Core::destroy(uint64_t id) {
  std::vector<Event> dropped;  // destroyed off the lock: events may hold ad objects
  std::unique_lock lock(mutex_);
  records_.erase(id);
  changed();
  for (auto it = queue_.begin(); it != queue_.end();) {
    if (it->second.id == id) {
      dropped.push_back(std::move(it->second));
      it = queue_.erase(it);
    } else {
      ++it;
    }
  }
  // Clears the close request along with the screen, or it would carry over and close the next ad
  // shown.
  if (screen_ && screen_->id == id) {
    screen_.reset();
    closeRequested_ = false;
  }
  // Waits only while this ad's own event is running; another ad's event does not hold it up. On
  // the SDK thread the wait would be for the caller itself, so it is skipped.
  if (std::this_thread::get_id() != thread_.get_id())
    idle_.wait(lock, [&] { return stopping_ || !raising_ || inFlight_ != id; });
  lock.unlock();
}

void Core::load(uint64_t id, std::function<void(bool, const std::string&)> completion) {
  std::string error;
  {
    std::lock_guard lock(mutex_);
    auto it = records_.find(id);
    if (it == records_.end()) return;
    Record& r = it->second;
    const FormatBehaviour& b = options_.of(r.format);
    r.loaded = false;
    changed();
    if (r.unitId.empty()) error = "Invalid ad unit id.";
    else if (!b.loadError.empty()) error = b.loadError;
    else if (std::uniform_real_distribution<double>(0, 1)(rng_) >= b.fill) error = "No fill.";
  }
  schedule(id, options_.latency, [this, id, error, completion = std::move(completion)] {
    {
      std::lock_guard lock(mutex_);
      auto it = records_.find(id);
      // The ad may have been destroyed after this event left the queue; then neither the
      // completion nor a handler is called.
      if (it == records_.end()) return;
      // Set before any handler runs, so isLoaded() already gives the new state inside it.
      it->second.loaded = error.empty();
      changed();
    }
    if (completion) {
      completion(error.empty(), error);
    } else if (error.empty()) {
      if (auto h = handlerOf(id, &AdEvents::loaded)) h();
    } else if (auto h = handlerOf(id, &AdEvents::failedToLoad)) {
      h(error);
    }
  });
}

bool Core::isLoaded(uint64_t id) const {
  std::lock_guard lock(mutex_);
  auto it = records_.find(id);
  return it != records_.end() && it->second.loaded;
}

// A refused show leaves the ad loaded and reports through failedToShow. An accepted one only
// claims the screen slot; the next tick() opens it.
void Core::show(uint64_t id, std::function<void(const Reward&)> rewardCall) {
  std::string failure;
  AdFormat format;
  {
    std::lock_guard lock(mutex_);
    auto it = records_.find(id);
    if (it == records_.end() || !isFullScreen(it->second.format)) return;
    Record& r = it->second;
    format = r.format;
    const FormatBehaviour& b = options_.of(r.format);
    if (!r.loaded) {
      failure = "The ad is not ready to be shown.";
    } else if (screen_) {
      failure = "Another ad is already on screen.";
    } else if (!b.showError.empty()) {
      // try_emplace starts the count at the first attempt and keeps it afterwards. With
      // showFailures at 2, two shows fail and the third goes through; a negative count never runs
      // out.
      auto left = showFailuresLeft_.try_emplace(static_cast<int>(r.format), b.showFailures).first;
      if (left->second != 0) {
        if (left->second > 0) --left->second;
        failure = b.showError;
      }
    }
    if (failure.empty()) {
      r.loaded = false;  // an ad is shown once
      r.rewardCall = std::move(rewardCall);
      screen_ = Screen{id, 0, b.seconds > 0 ? b.seconds : 0, false};
      changed();
    }
  }
  if (!failure.empty()) {
    if (format == AdFormat::Interstitial) logLine("ad simulator: interstitial not shown: " + failure);
    // Raised after the lock is released, because schedule() takes the same mutex.
    raise(id, &AdEvents::failedToShow, failure);
    return;
  }
}

void Core::setVisible(uint64_t id, bool visible) {
  std::lock_guard lock(mutex_);
  if (auto it = records_.find(id); it != records_.end()) {
    it->second.visible = visible;
    changed();
  }
}

void Core::clickBanner(uint64_t id) {
  raise(id, &AdEvents::opened);
  raise(id, &AdEvents::closed);
}

void Core::requestClose() {
  std::lock_guard lock(mutex_);
  if (screen_) closeRequested_ = true;
}

// The first tick after show() only opens the ad, and the countdown starts with the one after. With
// a duration of 1 and ticks of 0.5, the ad opens, reaches 0.5, then 1.0, where the countdown is
// over.
TickResult Core::tick(double realSeconds) {
  TickResult result;
  std::unique_lock lock(mutex_);
  clock_ += realSeconds;
  if (!screen_) return result;
  if (!screen_->opened) {
    // The ad takes the screen this frame: the app goes to the background, then it opens.
    screen_->opened = true;
    result.goBackground = true;
    result.openedId = screen_->id;
    return result;
  }
  screen_->elapsed += realSeconds;
  auto it = records_.find(screen_->id);
  if (it == records_.end()) {
    screen_.reset();
    changed();
    return result;
  }
  Record& r = it->second;
  // A copy, since the lock is released below and setBehaviour() may replace the original
  // meanwhile.
  const FormatBehaviour b = options_.of(r.format);
  const bool countdownOver = screen_->elapsed >= screen_->duration;
  if (isRewarded(r.format) && countdownOver && !screen_->rewardDone) {
    screen_->rewardDone = true;
    changed();
    if (b.rewardEarned) {
      // The id and callback are copied because the record may be destroyed while the lock is off,
      // which scheduling needs. Queued here, the reward comes before any close this tick reports.
      const uint64_t id = r.id;
      auto call = r.rewardCall;
      lock.unlock();
      if (call) schedule(id, 0, [call] { call(Reward{}); });
      else raise(id, &AdEvents::earnedReward, Reward{});
      lock.lock();
    }
  }
  // Tests screen_ again, as destroy() may have emptied it while the lock was off. An ad with no
  // duration waits for requestClose().
  const bool autoClose = options_.autoClose && screen_ && screen_->duration > 0 && countdownOver;
  if (screen_ && (closeRequested_ || autoClose)) {
    result.closedId = screen_->id;
    screen_.reset();
    closeRequested_ = false;
    changed();
  }
  return result;
}

void Core::finishClose(uint64_t id) { raise(id, &AdEvents::closed); }

void Core::finishOpen(uint64_t id) {
  AdFormat format;
  int64_t paidMicros = 0;
  {
    std::lock_guard lock(mutex_);
    auto it = records_.find(id);
    if (it == records_.end()) return;
    format = it->second.format;
    paidMicros = options_.of(format).paidMicros;
  }
  // These share one due time at most ticks apart, so handlers see opened, then impression, then
  // paid.
  raise(id, &AdEvents::opened);
  if (format == AdFormat::AppOpen) raise(id, &AdEvents::impression);
  if (format == AdFormat::AppOpen || format == AdFormat::RewardedInterstitial)
    raise(id, &AdEvents::paid, AdValue{"USD", paidMicros});
}

// Banners come out in order of id, which is the order of creation.
AdsSnapshot Core::snapshot() const {
  std::lock_guard lock(mutex_);
  AdsSnapshot s;
  s.initialized = initialized_;
  for (const auto& [id, r] : records_) {
    if (r.format == AdFormat::Banner)
      s.banners.push_back({id, r.unitId, r.size, r.position, r.loaded, r.visible});
  }
  if (screen_) {
    auto it = records_.find(screen_->id);
    if (it != records_.end())
      s.fullScreen = FullScreenSnapshot{screen_->id, it->second.format, it->second.unitId, screen_->elapsed,
                                        screen_->duration, isRewarded(it->second.format),
                                        screen_->rewardDone && options_.of(it->second.format).rewardEarned};
  }
  return s;
}

void Core::setBehaviour(AdFormat format, FormatBehaviour behaviour) {
  std::lock_guard lock(mutex_);
  options_.of(format) = std::move(behaviour);
  // Forgets the failures already counted, so the new behaviour starts with its full number.
  showFailuresLeft_.erase(static_cast<int>(format));
}

FormatBehaviour Core::behaviour(AdFormat format) const {
  std::lock_guard lock(mutex_);
  return options_.of(format);
}

}  // namespace vt::ads::detail
