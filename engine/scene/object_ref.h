#pragma once
// References from one behaviour to another scene object or behaviour, held by id. A level keeps
// pointing at pages, effects and track objects for its whole life, and some of those (collected
// pieces, a rebuilt track) can go away under it; an id turns such a reference into "missing"
// instead of a dangling pointer. Each reference also knows its engine, so a second engine in
// the same process (a test fixture's) never answers for the first.
#include <cstdint>

namespace vt {

class Behaviour;
class Engine;
class SceneObject;

// The behaviour as a `T`, or null, without a dynamic_cast for a class's own type (behaviour.h).
template <class T>
T* componentAs(Behaviour& b);

// The live object or behaviour with this id, or null (engine.cpp).
SceneObject* liveObjectById(const Engine& engine, uint64_t id);
Behaviour* behaviourById(const Engine& engine, uint64_t id);

class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(SceneObject* o);  // NOLINT: a reference is set like a pointer
  ObjectRef(SceneObject& o);  // NOLINT

  SceneObject* get() const { return engine_ && id_ ? liveObjectById(*engine_, id_) : nullptr; }
  SceneObject* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  uint64_t id() const { return id_; }

  // Shows or hides the object when it exists; a missing optional object is simply skipped.
  void setActive(bool on) const;
  bool activeSelf() const;

 private:
  Engine* engine_ = nullptr;
  uint64_t id_ = 0;
};

template <class T>
class BehaviourRef {
 public:
  BehaviourRef() = default;
  BehaviourRef(T* b) : engine_(b ? &b->engine() : nullptr), id_(b ? b->id() : 0) {}  // NOLINT
  BehaviourRef(T& b) : engine_(&b.engine()), id_(b.id()) {}                          // NOLINT

  T* get() const {
    Behaviour* b = engine_ && id_ ? behaviourById(*engine_, id_) : nullptr;
    return b ? componentAs<T>(*b) : nullptr;
  }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  Engine* engine_ = nullptr;
  uint64_t id_ = 0;
};

}  // namespace vt
