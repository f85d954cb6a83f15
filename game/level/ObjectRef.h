#pragma once
// References from one behaviour to another scene object or behaviour, held by id. A level keeps
// pointing at pages, effects and track objects for its whole life, and some of those (collected
// pieces, a rebuilt track) can go away under it; an id turns such a reference into "missing"
// instead of a dangling pointer.
#include <cstdint>

#include "engine/core/engine.h"

namespace game {

class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(vt::SceneObject* o) : id_(o ? o->id() : 0) {}  // NOLINT: a reference is set like a pointer
  ObjectRef(vt::SceneObject& o) : id_(o.id()) {}           // NOLINT

  vt::SceneObject* get() const {
    vt::Engine* e = vt::Engine::current();
    if (!e || id_ == 0) return nullptr;
    vt::SceneObject* o = e->objectById(id_);
    return o && !o->pendingDestroy() ? o : nullptr;
  }
  vt::SceneObject* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  uint64_t id() const { return id_; }

  // Shows or hides the object when it exists; a missing optional object is simply skipped.
  void setActive(bool on) const {
    if (vt::SceneObject* o = get()) o->setActive(on);
  }
  bool activeSelf() const {
    vt::SceneObject* o = get();
    return o && o->activeSelf();
  }

 private:
  uint64_t id_ = 0;
};

template <class T>
class BehaviourRef {
 public:
  BehaviourRef() = default;
  BehaviourRef(T* b) : id_(b ? b->id() : 0) {}  // NOLINT
  BehaviourRef(T& b) : id_(b.id()) {}           // NOLINT

  T* get() const {
    vt::Engine* e = vt::Engine::current();
    if (!e || id_ == 0) return nullptr;
    return dynamic_cast<T*>(e->behaviourById(id_));
  }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  uint64_t id_ = 0;
};

}  // namespace game
