#pragma once
// Named scenes. A scene is a builder function that creates its objects; loading a scene destroys
// every object of the current scene except those marked to survive scene changes, then builds
// the new one. Loads happen at the end of a frame, so no behaviour sees the world change under it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/async_operation.h"

namespace vt {

class Engine;
using SceneBuilder = std::function<void(Engine&)>;

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}

  void registerScene(std::string name, SceneBuilder builder);
  bool has(std::string_view name) const;
  std::vector<std::string> names() const;

  // Replaces the current scene at the end of this frame. Unknown name: a log line, no change.
  void loadScene(std::string_view name);
  // Loads in the background: done at the end of a later frame, once activation is allowed.
  std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);
  // Replaces the scene right now; for start-up and tests, never from inside a frame.
  bool switchNow(std::string_view name);

  const std::string& activeScene() const { return active_; }
  int activeHandle() const { return handle_; }
  bool loadPending() const { return !sceneOnItsWay().empty(); }
  // The scene a load asked for will bring in (the first, when several were asked for); empty
  // when none is on its way.
  std::string sceneOnItsWay() const;

  // Called by the engine at the end of each frame.
  void endOfFrame();

 private:
  void replaceScene(const std::string& name);

  Engine& engine_;
  std::unordered_map<std::string, SceneBuilder> builders_;
  std::string active_;
  int handle_ = 0;
  std::string immediate_;
  std::vector<std::shared_ptr<AsyncOperation>> async_;
};

}  // namespace vt
