#pragma once
// Timed invocations by name and running routines. Both hold the id of their behaviour or object,
// never a pointer, so work left behind by a destroyed object is dropped instead of crashing.
// Work added while the lists are being run waits for the next frame.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/class_info.h"
#include "engine/core/routine.h"

namespace vt {

class Engine;
class Behaviour;

class Scheduler {
 public:
  explicit Scheduler(Engine& engine) : engine_(engine) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Invocations. `repeat` < 0 means once.
  void invoke(Behaviour& b, std::string_view method, double delay, double repeat = -1);
  void cancel(uint64_t behaviourId);
  void cancel(uint64_t behaviourId, std::string_view method);
  bool isInvoking(uint64_t behaviourId, std::string_view method) const;
  size_t pendingInvocations() const { return invocations_.size(); }

  // Routines. Returns 0 when the routine finished at once.
  uint64_t start(Behaviour& owner, Routine routine, std::string_view name);
  void stop(uint64_t routineId);
  void stopForObject(uint64_t objectId);
  void stopForBehaviour(uint64_t behaviourId);
  size_t runningRoutines() const;

  // Frame steps, in this order.
  void runInvocations();
  void runRoutines();

 private:
  // The method is resolved once, when scheduled: `name` points at the key of the class table,
  // which lives as long as the program, so firing and cancelling never build strings.
  struct Invocation {
    double due;
    uint64_t seq;
    uint64_t behaviour;
    const std::string* name;
    const ClassInfo::Method* method;
    uint64_t minFrame;
    double repeat;
  };
  // Orders the heap so the earliest due (then the earliest scheduled) is on top.
  struct Later {
    bool operator()(const Invocation& a, const Invocation& b) const {
      return a.due > b.due || (a.due == b.due && a.seq > b.seq);
    }
  };
  void push(Invocation inv);
  struct Running {
    uint64_t id;
    uint64_t object;
    uint64_t behaviour;
    uint64_t parent;  // routine waiting on this one, 0 if none
    std::string name;
    Routine::Handle handle;
    RoutineWait::Kind kind = RoutineWait::Kind::NextFrame;  // copied out of the frame: no cache miss
    double due = 0;
    uint64_t minFrame = 0;
    bool stopped = false;
    bool finished = false;
  };

  // Resumes routine `index` until it waits again; afterwards computes when it may go on.
  void resume(size_t index);
  bool ready(const Running& r) const;
  void destroyHandle(Running& r);
  void markStopped(Running& r);
  void compact();

  Engine& engine_;
  std::vector<Invocation> invocations_;  // a binary heap ordered by Later
  std::vector<Running> routines_;
  std::vector<Invocation> due_;  // reused every frame
  uint64_t nextSeq_ = 1;
  uint64_t nextRoutine_ = 1;
  uint64_t executing_ = 0;  // routine being resumed right now
};

}  // namespace vt
