#pragma once
// The analytics the game reports to: events by name with text parameters, in order. The engine
// keeps the latest events of this run in memory (at most kKeptEvents, for tests and scripts); a
// backend (the analytics service) receives every one.
#include <string>
#include <string_view>
#include <vector>

namespace vt {

struct AnalyticsParam {
  std::string name;
  std::string value;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParam> params;
};

class AnalyticsBackend {
 public:
  virtual ~AnalyticsBackend() = default;
  virtual void logEvent(const AnalyticsEvent& event) = 0;
  // The engine's own analytics: a custom event by name with no data.
  virtual void logCustomEvent(std::string_view /*name*/) {}
};

class Analytics {
 public:
  // The service's predefined level parameter.
  static constexpr const char* kParameterLevel = "level";
  static constexpr size_t kKeptEvents = 2000;

  void logEvent(std::string_view name, std::vector<AnalyticsParam> params = {});
  // The engine's own custom event, kept apart from the analytics service's events.
  void customEvent(std::string_view name);
  void setBackend(AnalyticsBackend* backend) { backend_ = backend; }
  AnalyticsBackend* backend() const { return backend_; }
  const std::vector<std::string>& customEvents() const { return customEvents_; }
  const std::vector<AnalyticsEvent>& events() const { return events_; }
  size_t count(std::string_view name) const;
  void clear() {
    events_.clear();
    customEvents_.clear();
  }

 private:
  AnalyticsBackend* backend_ = nullptr;
  std::vector<AnalyticsEvent> events_;
  std::vector<std::string> customEvents_;
};

}  // namespace vt
