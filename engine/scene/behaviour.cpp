/*
 * Passes a behaviour's requests on to the engine: enabling to its activation calls, timed calls
 * and routines to its scheduler, while names of routines and methods called directly are looked up
 * in the class table. Since engine() dereferences object_, timers and routines need an attached
 * behaviour.
 */
#include "engine/scene/behaviour.h"

#include "engine/scene/engine.h"

namespace vt {

Engine& Behaviour::engine() const { return object_->engine(); }

void Behaviour::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The new flag is already stored here, so a change made before attachment or under an inactive
  // object is kept without any activation call.
  if (!object_ || !object_->activeInHierarchy() || destroyed_) return;
  if (on) {
    engine().activateBehaviour(*this);
  } else {
    engine().deactivateBehaviour(*this);
  }
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Behaviour::invoke(std::string_view method, double delay) {
  engine().scheduler().invoke(*this, method, delay);
}

void Behaviour::invokeRepeating(std::string_view method, double delay, double repeat) {
  engine().scheduler().invoke(*this, method, delay, repeat);
}

void Behaviour::cancelInvoke() { engine().scheduler().cancel(id_); }
void Behaviour::cancelInvoke(std::string_view method) { engine().scheduler().cancel(id_, method); }
bool Behaviour::isInvoking(std::string_view method) const {
  return engine().scheduler().isInvoking(id_, method);
}

RoutineId Behaviour::startRoutine(Routine routine, std::string_view name) {
  return {engine().scheduler().start(*this, std::move(routine), name)};
}

RoutineId Behaviour::startRoutine(std::string_view name) {
  const ClassInfo::RoutineFactory* f = classInfo().findRoutine(name);
  if (!f) {
    logLine("Coroutine '" + std::string(name) + "' couldn't be started: " + className() +
            " has no routine of that name");
    return {};
  }
  // Tested before the factory runs, so no Routine is created for an inactive object.
  if (!object_->activeInHierarchy()) {
    logLine("Coroutine '" + std::string(name) + "' couldn't be started because the game object '" +
            object_->name() + "' is inactive!");
    return {};
  }
  return startRoutine((*f)(*this), name);
}

void Behaviour::stopRoutine(RoutineId id) {
  // A failed start by name returns id 0, which is ignored here.
  if (id) engine().scheduler().stop(id.value);
}

void Behaviour::stopAllRoutines() { engine().scheduler().stopForBehaviour(id_); }

bool Behaviour::callMethod(std::string_view method, std::string_view arg) {
  const ClassInfo::Method* m = classInfo().findMethod(method);
  if (!m) {
    logLine("Trying to call method " + className() + "." + std::string(method) +
            " which does not exist");
    return false;
  }
  (*m)(*this, arg);
  // True means the name was found: an int method given "abc" logs, skips its call and still gets
  // here.
  return true;
}

}  // namespace vt
