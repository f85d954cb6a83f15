#pragma once
// The analytics the game reports to: events by name with text parameters, in order. The engine
// keeps the events of this run in memory; a backend (the analytics service) may also receive them.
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
};

class Analytics {
 public:
  // The service's predefined level parameter.
  static constexpr const char* kParameterLevel = "level";

  void logEvent(std::string_view name, std::vector<AnalyticsParam> params = {});
  void setBackend(AnalyticsBackend* backend) { backend_ = backend; }
  const std::vector<AnalyticsEvent>& events() const { return events_; }
  size_t count(std::string_view name) const;
  void clear() { events_.clear(); }

 private:
  AnalyticsBackend* backend_ = nullptr;
  std::vector<AnalyticsEvent> events_;
};

}  // namespace vt
