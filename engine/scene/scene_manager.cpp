/*
 * Keeps the builders of the known scenes and swaps one scene for another. loadScene() and
 * loadSceneAsync() only note a request, which endOfFrame() carries out, at most one per call;
 * switchNow() replaces the scene at once. All three end in replaceScene(), which destroys the old
 * scene before it runs the new builder.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>

#include "engine/core/free_memory.h"
#include "engine/scene/engine.h"

namespace vt {

void SceneManager::registerScene(std::string name, SceneBuilder builder) {
  builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::has(std::string_view name) const { return builders_.count(std::string(name)) > 0; }

std::vector<std::string> SceneManager::names() const {
  std::vector<std::string> out;
  for (const auto& [n, b] : builders_) out.push_back(n);
  std::sort(out.begin(), out.end());
  return out;
}

namespace {
void logUnknown(std::string_view name) {
  logLine("Scene '" + std::string(name) +
          "' couldn't be loaded because it has not been added to the build settings");
}
}  // namespace

void SceneManager::loadScene(std::string_view name) {
  if (!has(name)) {
    logUnknown(name);
    return;
  }
  // A second call before the frame ends replaces the first; only the last name is loaded.
  immediate_ = std::string(name);
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(std::string_view name) {
  bool known = has(name);
  if (!known) logUnknown(name);
  auto op = std::make_shared<AsyncOperation>(std::string(name), engine_.time().frameCount(), known);
  if (known) async_.push_back(op);
  return op;
}

bool SceneManager::switchNow(std::string_view name) {
  if (!has(name)) {
    logUnknown(name);
    return false;
  }
  replaceScene(std::string(name));
  return true;
}

std::string SceneManager::sceneOnItsWay() const {
  if (!immediate_.empty()) return immediate_;
  for (const auto& op : async_)
    if (!op->abandoned()) return op->scene_;
  return {};
}

void SceneManager::endOfFrame() {
  // An immediate load goes first; waiting background loads stay queued for a later frame.
  if (!immediate_.empty()) {
    std::string name = std::move(immediate_);
    // Emptied before the builder runs, so a loadScene() made during the build is kept for the next
    // call.
    immediate_.clear();
    replaceScene(name);
    return;
  }
  std::erase_if(async_, [](const std::shared_ptr<AsyncOperation>& op) { return op->abandoned(); });
  const uint64_t frame = engine_.time().frameCount();
  for (size_t i = 0; i < async_.size(); ++i) {
    auto op = async_[i];
    if (frame <= op->requestFrame_) continue;  // a background load takes at least one frame
    op->progress_ = 0.9f;
    if (!op->allowSceneActivation) continue;
    // Removed before the switch, as a builder may queue further loads and change the list; `op`
    // keeps the operation alive.
    async_.erase(async_.begin() + static_cast<long>(i));
    replaceScene(op->scene_);
    op->done_ = true;
    return;  // one scene change per frame
  }
}

void SceneManager::replaceScene(const std::string& name) {
  auto it = builders_.find(name);
  if (it == builders_.end()) return;
  SceneBuilder builder = it->second;  // a builder may register scenes; keep our own copy
  engine_.destroyScene();
  ++handle_;
  active_ = name;
  {
    Engine::BuildScope build(engine_);
    builder(engine_);
  }
  returnFreedMemory();
  logLine("scene loaded: " + name);
}

}  // namespace vt
