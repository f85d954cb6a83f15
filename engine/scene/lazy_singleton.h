#pragma once
// The lazily created singletons of the game (the play state, analytics, ...): on first use, or
// once the last one was destroyed, a new object named after the class carries a new instance
// and survives scene changes. `slot` is the class's own static; its onDestroy clears it.
#include "engine/scene/engine.h"

namespace vt {

template <class T>
T& lazySingleton(T*& slot) {
  if (!slot) {
    Engine& e = *Engine::current();
    SceneObject& o = e.createObject(T::staticClassInfo().name);
    e.dontDestroyOnLoad(o);
    slot = &o.addComponent<T>();
  }
  return *slot;
}

}  // namespace vt
