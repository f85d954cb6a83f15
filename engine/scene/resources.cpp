/*
 * Stores templates as callables by name and runs them to build objects, the by-name path going
 * through the same build step as a direct call.
 */
#include "engine/scene/resources.h"

#include "engine/scene/engine.h"

namespace vt {

void Resources::registerPrefab(std::string name, Prefab prefab) {
  // A name registered twice keeps the later template.
  prefabs_[std::move(name)] = std::move(prefab);
}

bool Resources::has(std::string_view name) const { return prefabs_.count(std::string(name)) > 0; }

const Prefab* Resources::load(std::string_view name) const {
  auto it = prefabs_.find(std::string(name));
  if (it == prefabs_.end()) {
    logLine("resource '" + std::string(name) + "' not found");
    return nullptr;
  }
  return &it->second;
}

SceneObject* Resources::instantiate(std::string_view name, Vec3 position, Quat rotation,
                                    SceneObject* parent) {
  const Prefab* p = load(name);
  if (!p) return nullptr;
  Prefab copy = *p;  // the template may register further templates while it builds
  return &instantiate(copy, position, rotation, parent);
}

SceneObject& Resources::instantiate(const Prefab& prefab, Vec3 position, Quat rotation,
                                    SceneObject* parent) {
  // Closes on return, after parent and pose are set, so awake and onEnable see the final
  // placement; inside an outer build they wait for that one.
  Engine::BuildScope build(engine_);
  SceneObject& root = prefab(engine_);
  if (parent) root.setParent(parent, false);
  // Set after parenting, so both values are relative to the parent.
  root.transform().setLocalPosition(position);
  root.transform().setLocalRotation(rotation);
  return root;
}

}  // namespace vt
