#include "engine/analytics/analytics.h"

#include <algorithm>

namespace vt {

namespace {
// Drops the oldest quarter once the list is full, so a long session stays the same size.
template <class T>
void keepRecent(std::vector<T>& list) {
  if (list.size() >= Analytics::kKeptEvents)
    list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(Analytics::kKeptEvents / 4));
}
}  // namespace

void Analytics::logEvent(std::string_view name, std::vector<AnalyticsParam> params) {
  keepRecent(events_);
  events_.push_back({std::string(name), std::move(params)});
  if (backend_) backend_->logEvent(events_.back());
}

void Analytics::customEvent(std::string_view name) {
  keepRecent(customEvents_);
  customEvents_.emplace_back(name);
  if (backend_) backend_->logCustomEvent(name);
}

size_t Analytics::count(std::string_view name) const {
  return std::count_if(events_.begin(), events_.end(), [&](const auto& e) { return e.name == name; });
}

}  // namespace vt
