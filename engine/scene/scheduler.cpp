#include "engine/scene/scheduler.h"

#include <algorithm>

#include "engine/core/async_operation.h"
#include "engine/scene/engine.h"

namespace vt {

namespace {
// Timers are compared with a little slack so that sums of 1/60 s land on the frame they name.
constexpr double kEpsilon = 1e-6;
}  // namespace

void Routine::promise_type::unhandled_exception() noexcept {
  faulted = true;
  logError("a routine ended with an exception");
}

WaitAwaiter waitFor(std::shared_ptr<AsyncOperation> op) {
  return {{RoutineWait::Kind::Operation, 0, {}, std::move(op), {}}};
}

Scheduler::~Scheduler() {
  for (auto& r : routines_) destroyHandle(r);
}

// ---- Invocations -----------------------------------------------------------------------------

void Scheduler::push(Invocation inv) {
  invocations_.push_back(inv);
  std::push_heap(invocations_.begin(), invocations_.end(), Later{});
}

void Scheduler::invoke(Behaviour& b, std::string_view method, double delay, double repeat) {
  const ClassInfo& info = b.classInfo();
  auto it = info.methods.find(std::string(method));
  if (it == info.methods.end()) {
    logLine("Trying to Invoke method: " + b.className() + "." + std::string(method) +
            " couldn't be called.");
    return;
  }
  const Time& t = engine_.time();
  push({t.time() + std::max(0.0, delay), nextSeq_++, b.id(), &it->first, &it->second,
        t.frameCount() + 1, repeat});
}

void Scheduler::cancel(uint64_t behaviourId) {
  std::erase_if(invocations_, [&](const Invocation& i) { return i.behaviour == behaviourId; });
  std::make_heap(invocations_.begin(), invocations_.end(), Later{});
}

void Scheduler::cancel(uint64_t behaviourId, std::string_view method) {
  std::erase_if(invocations_, [&](const Invocation& i) {
    return i.behaviour == behaviourId && *i.name == method;
  });
  std::make_heap(invocations_.begin(), invocations_.end(), Later{});
}

bool Scheduler::isInvoking(uint64_t behaviourId, std::string_view method) const {
  return std::any_of(invocations_.begin(), invocations_.end(), [&](const Invocation& i) {
    return i.behaviour == behaviourId && *i.name == method;
  });
}

void Scheduler::runInvocations() {
  const double now = engine_.time().time();
  const uint64_t frame = engine_.time().frameCount();
  // Take everything due off the heap before calling anything: calls made from here schedule
  // into the heap for a later frame, never into this pass.
  due_.clear();
  while (!invocations_.empty() && invocations_.front().due <= now + kEpsilon) {
    std::pop_heap(invocations_.begin(), invocations_.end(), Later{});
    due_.push_back(invocations_.back());
    invocations_.pop_back();
  }
  for (const Invocation& inv : due_) {
    if (frame < inv.minFrame) {
      push(inv);  // scheduled this very frame: it waits for the next one
      continue;
    }
    Behaviour* b = engine_.behaviourById(inv.behaviour);
    if (!b) continue;  // its behaviour is gone: the call is dropped
    if (inv.repeat >= 0) {
      Invocation again = inv;
      again.due = inv.due + inv.repeat;
      again.seq = nextSeq_++;
      again.minFrame = frame + 1;
      push(again);
    }
    (*inv.method)(*b, {});
  }
}

// ---- Routines --------------------------------------------------------------------------------

uint64_t Scheduler::start(Behaviour& owner, Routine routine, std::string_view name) {
  if (!routine.valid()) return 0;
  if (!owner.gameObject().activeInHierarchy()) {
    logLine("Coroutine '" + std::string(name) + "' couldn't be started because the game object '" +
            owner.gameObject().name() + "' is inactive!");
    return 0;  // `routine` is destroyed here, with what it captured
  }
  uint64_t id = nextRoutine_++;
  routines_.push_back({id, owner.gameObject().id(), owner.id(), 0, std::string(name), routine.release()});
  resume(routines_.size() - 1);
  // The routine may already be over, having never waited.
  for (auto& r : routines_)
    if (r.id == id) return r.finished ? 0 : id;
  return 0;
}

void Scheduler::destroyHandle(Running& r) {
  if (r.handle) r.handle.destroy();
  r.handle = {};
}

void Scheduler::markStopped(Running& r) {
  if (r.stopped) return;
  r.stopped = true;
  // A routine that is running right now is destroyed once it next suspends.
  if (r.id != executing_) destroyHandle(r);
  // A child that was being waited on stops with its parent.
  for (auto& c : routines_)
    if (c.parent == r.id) markStopped(c);
}

void Scheduler::stop(uint64_t routineId) {
  for (size_t i = 0; i < routines_.size(); ++i)
    if (routines_[i].id == routineId) markStopped(routines_[i]);
}

void Scheduler::stopForObject(uint64_t objectId) {
  for (size_t i = 0; i < routines_.size(); ++i)
    if (routines_[i].object == objectId) markStopped(routines_[i]);
}

void Scheduler::stopForBehaviour(uint64_t behaviourId) {
  for (size_t i = 0; i < routines_.size(); ++i)
    if (routines_[i].behaviour == behaviourId) markStopped(routines_[i]);
}

size_t Scheduler::runningRoutines() const {
  return std::count_if(routines_.begin(), routines_.end(),
                       [](const Running& r) { return !r.stopped && !r.finished; });
}

bool Scheduler::ready(const Running& r) const {
  const Time& t = engine_.time();
  if (t.frameCount() < r.minFrame) return false;
  switch (r.kind) {
    case RoutineWait::Kind::NextFrame: return true;
    case RoutineWait::Kind::GameSeconds: return t.time() + kEpsilon >= r.due;
    case RoutineWait::Kind::RealSeconds: return t.unscaledTime() + kEpsilon >= r.due;
    default: break;
  }
  const RoutineWait& w = r.handle.promise().wait;
  switch (w.kind) {
    case RoutineWait::Kind::Until: return !w.until || w.until();
    case RoutineWait::Kind::Operation: return !w.operation || w.operation->isDone();
    case RoutineWait::Kind::Child:
      for (const auto& c : routines_)
        if (c.parent == r.id && !c.finished && !c.stopped) return false;
      return true;
    default: return true;
  }
}

void Scheduler::resume(size_t index) {
  uint64_t previous = executing_;
  executing_ = routines_[index].id;
  Routine::Handle h = routines_[index].handle;
  h.resume();
  executing_ = previous;
  // `routines_` may have grown while the routine ran; look it up again by position.
  Running& r = routines_[index];
  if (r.stopped) {
    destroyHandle(r);
    return;
  }
  if (h.done()) {
    r.finished = true;
    destroyHandle(r);
    return;
  }
  const Time& t = engine_.time();
  RoutineWait& w = h.promise().wait;
  r.kind = w.kind;
  r.minFrame = t.frameCount() + 1;
  if (w.kind == RoutineWait::Kind::GameSeconds) r.due = t.time() + w.seconds;
  if (w.kind == RoutineWait::Kind::RealSeconds) r.due = t.unscaledTime() + w.seconds;
  if (w.kind == RoutineWait::Kind::Child) {
    auto child = Routine::Handle::from_address(w.child.address());
    w.child = {};
    uint64_t cid = nextRoutine_++;
    routines_.push_back({cid, r.object, r.behaviour, r.id, r.name, child});
    resume(routines_.size() - 1);
  }
}

void Scheduler::runRoutines() {
  const size_t count = routines_.size();  // routines started from here wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    Running& r = routines_[i];
    if (r.stopped || r.finished || !r.handle) continue;
    if (!ready(r)) continue;
    resume(i);
  }
  compact();
}

void Scheduler::compact() {
  // A parent waiting on a finished child is kept until it has resumed and noticed.
  std::erase_if(routines_, [](const Running& r) { return (r.stopped || r.finished) && !r.handle; });
}

}  // namespace vt
