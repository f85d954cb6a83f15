/*
 * Turns each analytics event into one JSON line, writes it to a local file on the caller's thread,
 * and queues it for a worker thread that posts batches to a web address. File and upload are
 * independent, and either can be off. The queue, its counters and the flags are shared under
 * mutex_; wake_ rouses the worker and offered_ releases callers of flush. The destructor stops and
 * joins the worker before the members go away.
 */
#include "engine/services/analytics_service.h"

#include <chrono>
#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace vt {

namespace {
std::string nowUtc() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}
}  // namespace

AnalyticsService::AnalyticsService(AnalyticsOptions options) : options_(std::move(options)) {
  // A batch of 0 would make the "full batch" test true even for an empty queue, and sendBatch
  // would take nothing from it.
  if (options_.batchSize == 0) options_.batchSize = 1;
  if (!options_.filePath.empty()) {
    file_ = std::fopen(options_.filePath.c_str(), "a");
    if (!file_) logLine("analytics file " + options_.filePath + " could not be opened; events stay in memory");
  }
  if (!options_.uploadAddress.empty()) {
    // The thread starts in the constructor body, when all members exist. Whether worker_ is
    // joinable later tells enqueue and flush if uploading is on.
    if (isWebAddress(options_.uploadAddress)) worker_ = std::thread([this] { uploadLoop(); });
    else logLine("analytics upload address " + options_.uploadAddress + " is not http(s); nothing is uploaded");
  }
}

AnalyticsService::~AnalyticsService() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so the worker can't check its condition, miss the change and then sleep
    // through the notification.
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  if (file_) std::fclose(file_);
}

std::string AnalyticsService::jsonLine(const AnalyticsEvent& event, std::string_view source) {
  nlohmann::json params = nlohmann::json::array();
  for (const auto& p : event.params) params.push_back({{"name", p.name}, {"value", p.value}});
  nlohmann::json line = {{"time", nowUtc()}, {"source", source}, {"name", event.name}, {"params", params}};
  // Replacement characters keep one bad byte in a name from losing the whole line.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AnalyticsService::logEvent(const AnalyticsEvent& event) {
  std::string line = jsonLine(event, "service");
  append(line);
  enqueue(std::move(line));
}

void AnalyticsService::logCustomEvent(std::string_view name) {
  std::string line = jsonLine({std::string(name), {}}, "engine");
  append(line);
  enqueue(std::move(line));
}

void AnalyticsService::append(const std::string& line) {
  if (!file_) return;
  std::fwrite(line.data(), 1, line.size(), file_);
  std::fputc('\n', file_);
  // Flushing per line hands it to the system at once, so a crash of the game doesn't lose lines
  // already logged.
  std::fflush(file_);
}

void AnalyticsService::enqueue(std::string line) {
  if (!worker_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(line));
    ++logged_;
    // Over the bound the oldest event gives way: with maxPending 3, a fourth event pushes out the
    // first. logged_ still counts the dropped one, so it only ever grows.
    if (pending_.size() > options_.maxPending) {
      pending_.pop_front();
      ++dropped_;
    }
  }
  wake_.notify_all();
}

void AnalyticsService::flush() {
  if (!worker_.joinable()) return;
  std::unique_lock lock(mutex_);
  const uint64_t target = logged_;
  flushWanted_ = target;
  wake_.notify_all();
  // Waits for an attempt, not for success: offeredUpTo_ advances after a failed post too, so an
  // unreachable server doesn't hold the caller forever. Stopping also ends the wait.
  offered_.wait(lock, [&] { return offeredUpTo_ >= target || stopping_; });
}

size_t AnalyticsService::uploadedCount() const {
  std::lock_guard lock(mutex_);
  return uploaded_;
}

size_t AnalyticsService::pendingCount() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

void AnalyticsService::uploadLoop() {
  std::unique_lock lock(mutex_);
  // The floor of 50 milliseconds keeps a zero or negative setting from turning the wait into a
  // busy loop.
  const auto interval = std::chrono::milliseconds(static_cast<long>(std::max(0.05, options_.flushSeconds) * 1000));
  while (true) {
    wake_.wait_for(lock, interval, [&] {
      return stopping_ || pending_.size() >= options_.batchSize || flushWanted_ > offeredUpTo_;
    });
    // Read once per round. If stopping_ is set during a post, the next wait returns at once and
    // one final round runs, sending until the queue is empty or a post fails.
    const bool last = stopping_;
    // A flush or the interval sends everything; a full batch sends one batch.
    do {
      if (pending_.empty()) break;
      if (!sendBatch(lock)) break;
    } while (last || flushWanted_ > offeredUpTo_ || pending_.size() >= options_.batchSize);
    offeredUpTo_ = logged_;
    offered_.notify_all();
    if (last) return;
    if (failing_) {
      // Give an unreachable server a rest before the next attempt, unless we are told to stop.
      wake_.wait_for(lock, interval, [&] { return stopping_ || flushWanted_ > offeredUpTo_; });
    }
  }
}

// Called with the lock held and returns with it held, but releases it during the post so that
// logging never waits for the network. Events stay queued until the server accepts them, so a
// failed batch is tried again.
bool AnalyticsService::sendBatch(std::unique_lock<std::mutex>& lock) {
  const size_t n = std::min(pending_.size(), options_.batchSize);
  std::string body = "{\"events\":[";
  for (size_t i = 0; i < n; ++i) body += (i ? "," : "") + pending_[i];
  body += "]}";
  const uint64_t droppedBefore = dropped_;
  lock.unlock();
  WebResponse r = postJson(options_.uploadAddress, body, options_.limits);
  lock.lock();
  if (!r.ok) {
    if (!failing_) logLine("analytics upload to " + options_.uploadAddress + " failed: " + r.error + "; will retry");
    failing_ = true;
    return false;
  }
  if (failing_) logLine("analytics upload works again");
  failing_ = false;
  // The batch was the front of the queue. Meanwhile events were only appended, or the oldest
  // dropped by the bound; those dropped were part of the batch and are gone already.
  const size_t gone = static_cast<size_t>(dropped_ - droppedBefore);
  // With a batch of 20 and 3 events dropped during the post, 17 are left to remove. If 25 were
  // dropped the whole batch is gone, and 0 keeps the unsigned subtraction from wrapping.
  const size_t remove = std::min(n > gone ? n - gone : 0, pending_.size());
  pending_.erase(pending_.begin(), pending_.begin() + remove);
  // Counts the full batch, since events dropped during the post were already in the body that was
  // sent.
  uploaded_ += n;
  return true;
}

}  // namespace vt
