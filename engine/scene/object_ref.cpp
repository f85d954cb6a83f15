/*
 * Turns stored ids back into pointers through the engine's id tables on each use, so a destroyed
 * target reads as null.
 */
#include "engine/scene/object_ref.h"

#include "engine/scene/engine.h"

namespace vt {

SceneObject* liveObjectById(const Engine& engine, uint64_t id) {
  SceneObject* o = engine.objectById(id);
  // destroy() runs onDisable callbacks before the id leaves the table, hence the pending check.
  return o && !o->pendingDestroy() ? o : nullptr;
}

Behaviour* behaviourById(const Engine& engine, uint64_t id) { return engine.behaviourById(id); }

ObjectRef::ObjectRef(SceneObject* o) : engine_(o ? &o->engine() : nullptr), id_(o ? o->id() : 0) {}
ObjectRef::ObjectRef(SceneObject& o) : engine_(&o.engine()), id_(o.id()) {}

void ObjectRef::setActive(bool on) const {
  if (SceneObject* o = get()) o->setActive(on);
}

bool ObjectRef::activeSelf() const {
  SceneObject* o = get();
  return o && o->activeSelf();
}

}  // namespace vt
