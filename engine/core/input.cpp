/*
 * Turns queued key events into per-key state stamped with frame numbers. queueKey touches only the
 * locked queue, while applyQueued and the queries share the unlocked key table, so those belong on
 * one thread. A query compares a key's stamps with the frame last applied.
 */
#include "engine/core/input.h"

namespace vt {

void Input::queueKey(std::string_view key, bool down) {
  std::lock_guard lock(queueMutex_);
  queue_.emplace_back(std::string(key), down);
}

void Input::applyQueued(uint64_t frame) {
  frame_ = frame;
  std::vector<std::pair<std::string, bool>> now;
  {
    std::lock_guard lock(queueMutex_);
    now.swap(queue_);
  }
  for (auto& [key, down] : now) {
    State& s = keys_[key];
    // Repeated presses of a held key leave its stamp alone.
    if (down && !s.held) s.downFrame = lastDown_ = frame;
    if (!down && s.held) s.upFrame = lastUp_ = frame;
    if (down != s.held) held_ += down ? 1 : -1;
    s.held = down;
  }
}

const Input::State* Input::find(std::string_view key) const {
  auto it = keys_.find(key);
  return it == keys_.end() ? nullptr : &it->second;
}

bool Input::getKey(std::string_view key) const {
  if (held_ == 0 && lastDown_ != frame_) return false;  // nothing held, nothing went down this frame
  const State* s = find(key);
  // A key pressed and released in one batch still counts here, through downFrame.
  return s && (s->held || s->downFrame == frame_);
}

bool Input::getKeyDown(std::string_view key) const {
  if (lastDown_ != frame_) return false;  // no key went down this frame: nothing to look up
  const State* s = find(key);
  // Stamps start at 0, so frame 0 would match keys never pressed.
  return s && s->downFrame == frame_ && frame_ != 0;
}

bool Input::getKeyUp(std::string_view key) const {
  if (lastUp_ != frame_) return false;
  const State* s = find(key);
  return s && s->upFrame == frame_ && frame_ != 0;
}

}  // namespace vt
