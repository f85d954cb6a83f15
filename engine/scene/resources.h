#pragma once
// Templates loaded by name ("level12_") and instantiated at a position and rotation. A template is
// a function that builds a subtree and returns its root; instantiating runs it inside a build, so
// the new objects wake up together once the whole subtree exists.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/math.h"

namespace vt {

class Engine;
class SceneObject;
using Prefab = std::function<SceneObject&(Engine&)>;

class Resources {
 public:
  explicit Resources(Engine& engine) : engine_(engine) {}

  void registerPrefab(std::string name, Prefab prefab);
  bool has(std::string_view name) const;
  const Prefab* load(std::string_view name) const;  // nullptr when missing (logged)

  // Builds the template; nullptr (and a log line) when the name is unknown.
  SceneObject* instantiate(std::string_view name, Vec3 position = {}, Quat rotation = {},
                           SceneObject* parent = nullptr);
  SceneObject& instantiate(const Prefab& prefab, Vec3 position = {}, Quat rotation = {},
                           SceneObject* parent = nullptr);

 private:
  Engine& engine_;
  std::unordered_map<std::string, Prefab> prefabs_;
};

}  // namespace vt
