#pragma once
// Work posted from any thread to run on the main thread, in order, at the queued-work step of
// the next frame. Work posted while the queue drains runs a frame later. Callers capture ids, not
// pointers, of scene objects they mean to touch.
#include <functional>
#include <mutex>
#include <vector>

namespace vt {

class MainThreadQueue {
 public:
  void post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
  }
  void drain() {
    std::vector<std::function<void()>> now;
    {
      std::lock_guard lock(mutex_);
      now.swap(pending_);
    }
    for (auto& w : now) w();
  }
  size_t size() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace vt
