#include "engine/scene/background_load.h"

#include <memory>

#include "engine/core/async_operation.h"
#include "engine/scene/engine.h"

namespace vt {

namespace {

// Lives in the routine's frame: when the routine is stopped before it let its held load in, the
// load is given up (it only marks the operation, so it is safe even as the engine shuts down).
struct ReleaseOrAbandon {
  std::shared_ptr<AsyncOperation> op;
  ~ReleaseOrAbandon() {
    if (op && !op->allowSceneActivation && !op->isDone()) op->abandon();
  }
};

}  // namespace

Routine loadInBackground(Engine& engine, BackgroundLoad load) {
  float told = -1;
  auto tell = [&load, &told](float progress) {
    if (load.onProgress && progress != told) load.onProgress(progress);
    told = progress;
  };
  SceneManager& scenes = engine.scenes();
  if (const std::string onItsWay = scenes.sceneOnItsWay(); !onItsWay.empty()) {
    logLine("scene change to " + load.scene + " dropped: " + onItsWay + " is already on its way");
    co_return;
  }
  ReleaseOrAbandon held{scenes.loadSceneAsync(load.scene)};
  const std::shared_ptr<AsyncOperation> op = held.op;
  if (op->failed()) co_return;  // an unknown scene: the scene manager has said so, nothing changed
  tell(op->progress());
  if (load.holdSeconds > 0) {
    op->allowSceneActivation = false;
    co_await nextFrame();
    co_await waitSeconds(load.holdSeconds);
    op->allowSceneActivation = true;
    tell(op->progress());
  }
  while (!op->isDone()) {
    co_await nextFrame();
    tell(op->progress());
  }
}

}  // namespace vt
