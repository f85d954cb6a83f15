/*
 * Stores events by name in call order, forwards them to a backend when one is set, and counts
 * stored ones by exact name.
 */
#include "engine/core/analytics.h"

#include <algorithm>

namespace vt {

void Analytics::logEvent(std::string_view name, std::vector<AnalyticsParam> params) {
  events_.push_back({std::string(name), std::move(params)});
  // Passes the stored event, because `params` was moved into it.
  if (backend_) backend_->logEvent(events_.back());
}

void Analytics::customEvent(std::string_view name) {
  customEvents_.emplace_back(name);
  if (backend_) backend_->logCustomEvent(name);
}

size_t Analytics::count(std::string_view name) const {
  return std::count_if(events_.begin(), events_.end(), [&](const auto& e) { return e.name == name; });
}

}  // namespace vt
