#pragma once
// Timed routines as C++20 coroutines. A routine is a function returning `Routine` that suspends
// with `co_await waitSeconds(t)`, `co_await nextFrame()`, `co_await waitUntil(pred)`, on a
// background scene load, or on another routine. Routines are started through a behaviour
// (Behaviour::startRoutine), belong to its scene object, run on the main thread and are destroyed,
// with everything they captured, when that object is deactivated or destroyed.
//
// Waits name their clock: game time (scaled by the time scale, the default) or real time (for ad
// and UI countdowns that must not slow down).
#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace vt {

class AsyncOperation;

struct RoutineWait {
  enum class Kind { NextFrame, GameSeconds, RealSeconds, Until, Operation, Child };
  Kind kind = Kind::NextFrame;
  double seconds = 0;                       // relative, for the two timed kinds
  std::function<bool()> until;              // Until
  std::shared_ptr<AsyncOperation> operation;  // Operation
  std::coroutine_handle<> child;            // Child: the routine being waited on
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    bool faulted = false;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    // Routines start suspended; the scheduler runs them to their first wait at once.
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle release() { return std::exchange(handle_, {}); }

  // `co_await someRoutine()` inside a routine runs it as a child and resumes when it ends.
  bool await_ready() const noexcept { return !handle_; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> parent) {
    parent.promise().wait = {RoutineWait::Kind::Child, 0, {}, {}, release()};
  }
  void await_resume() const noexcept {}

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Awaitable that records what the routine waits for; the scheduler reads it after suspension.
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};

// Waits `seconds` of game time; 0 waits until the next frame.
inline WaitAwaiter waitSeconds(double seconds) {
  return {{RoutineWait::Kind::GameSeconds, seconds, {}, {}, {}}};
}
// Waits `seconds` of real time, unaffected by the time scale.
inline WaitAwaiter waitRealSeconds(double seconds) {
  return {{RoutineWait::Kind::RealSeconds, seconds, {}, {}, {}}};
}
inline WaitAwaiter nextFrame() { return {{RoutineWait::Kind::NextFrame, 0, {}, {}, {}}}; }
// Checks `pred` once a frame, from the next frame on.
inline WaitAwaiter waitUntil(std::function<bool()> pred) {
  return {{RoutineWait::Kind::Until, 0, std::move(pred), {}, {}}};
}
// Waits until a background scene load has completed.
WaitAwaiter waitFor(std::shared_ptr<AsyncOperation> op);

}  // namespace vt
