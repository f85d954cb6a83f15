#pragma once
// Work handed to the main thread by a service thread names its behaviour by id; this finds the
// behaviour again, or nothing when it was destroyed meanwhile.
#include <cstdint>

#include "engine/scene/engine.h"

template <class T>
T* liveBehaviour(vt::Engine& engine, uint64_t id) {
  vt::Behaviour* b = engine.behaviourById(id);
  return b ? dynamic_cast<T*>(b) : nullptr;
}
