#pragma once
// References from one behaviour to another scene object or behaviour, held by id. A level keeps
// pointing at pages, effects and track objects for its whole life, and some of those (collected
// pieces, a rebuilt track) can go away under it; an id turns such a reference into "missing"
// instead of a dangling pointer. Each reference also knows its engine, so a second engine in
// the same process (a test fixture's) never answers for the first.
#include <cstdint>

#include "engine/core/engine.h"

namespace vt {

class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(SceneObject* o) : engine_(o ? &o->engine() : nullptr), id_(o ? o->id() : 0) {}  // NOLINT: set like a pointer
  ObjectRef(SceneObject& o) : engine_(&o.engine()), id_(o.id()) {}                          // NOLINT

  SceneObject* get() const {
    if (!engine_ || id_ == 0) return nullptr;
    SceneObject* o = engine_->objectById(id_);
    return o && !o->pendingDestroy() ? o : nullptr;
  }
  SceneObject* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  uint64_t id() const { return id_; }

  // Shows or hides the object when it exists; a missing optional object is simply skipped.
  void setActive(bool on) const {
    if (SceneObject* o = get()) o->setActive(on);
  }
  bool activeSelf() const {
    SceneObject* o = get();
    return o && o->activeSelf();
  }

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
    if (!engine_ || id_ == 0) return nullptr;
    return dynamic_cast<T*>(engine_->behaviourById(id_));
  }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  Engine* engine_ = nullptr;
  uint64_t id_ = 0;
};

}  // namespace vt
