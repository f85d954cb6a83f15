#pragma once
// The analytics service behind the engine's Analytics: every event is appended as one JSON line to
// a file in the data folder, and, when an upload address is set, sent in batches by a worker
// thread as {"events":[...]} posts. The engine's own custom events go to the same file, marked
// "source":"engine". Events of this run are also kept in memory by vt::Analytics for tests.
//
// Simulates: a hosted analytics collector. Leaves out: sessions, user properties, consent
// dialogs and sampling. A failed upload is logged and its batch tried again later (the file keeps
// every event regardless); the pending queue is bounded so an unreachable server cannot grow it
// without end.
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "engine/analytics/analytics.h"
#include "engine/services/web_request.h"

namespace vt {

struct AnalyticsOptions {
  std::string filePath;       // empty: no file
  std::string uploadAddress;  // empty: no upload
  size_t batchSize = 20;
  double flushSeconds = 30;   // a smaller batch is sent after this long
  size_t maxPending = 5000;   // the oldest waiting events are dropped beyond this (they stay in the file)
  WebLimits limits;
};

class AnalyticsService : public AnalyticsBackend {
 public:
  explicit AnalyticsService(AnalyticsOptions options);
  ~AnalyticsService() override;  // offers what is pending once more, then stops the worker
  AnalyticsService(const AnalyticsService&) = delete;
  AnalyticsService& operator=(const AnalyticsService&) = delete;

  void logEvent(const AnalyticsEvent& event) override;
  void logCustomEvent(std::string_view name) override;

  // Blocks until every event logged so far has been offered to the server once. Returns at once
  // without an upload address.
  void flush();
  size_t uploadedCount() const;
  size_t pendingCount() const;

  // One event as its JSON line (without the newline); parameters keep their order.
  static std::string jsonLine(const AnalyticsEvent& event, std::string_view source);

 private:
  void append(const std::string& line);
  void enqueue(std::string line);
  void uploadLoop();
  bool sendBatch(std::unique_lock<std::mutex>& lock);

  AnalyticsOptions options_;
  std::FILE* file_ = nullptr;
  mutable std::mutex mutex_;
  std::condition_variable wake_, offered_;
  std::deque<std::string> pending_;  // JSON objects waiting for upload
  size_t uploaded_ = 0;
  uint64_t logged_ = 0;              // events handed to the queue, ever
  uint64_t offeredUpTo_ = 0;         // events taken into an attempt, ever
  uint64_t flushWanted_ = 0;
  uint64_t dropped_ = 0;
  bool stopping_ = false;
  bool failing_ = false;
  std::thread worker_;
};

}  // namespace vt
