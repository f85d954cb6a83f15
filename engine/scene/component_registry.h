#pragma once
// The classes a scene file may name, by class name. Each module adds its own (the UI its
// widgets, each game folder its behaviours), and the scene loader creates components through it.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/scene/scene_object.h"

namespace vt {

class ComponentRegistry {
 public:
  using Factory = std::function<Behaviour&(SceneObject&)>;

  template <class T>
  ComponentRegistry& add() {
    factories_[T::staticClassInfo().name] = [](SceneObject& o) -> Behaviour& { return o.addComponent<T>(); };
    return *this;
  }
  const Factory* find(std::string_view className) const {
    auto it = factories_.find(std::string(className));
    return it == factories_.end() ? nullptr : &it->second;
  }

 private:
  std::unordered_map<std::string, Factory> factories_;
};

}  // namespace vt
