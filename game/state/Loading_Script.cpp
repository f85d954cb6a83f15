#include "game/state/Loading_Script.h"

#include "engine/core/async_operation.h"
#include "engine/scene/engine.h"

void Loading_Script::start() {
  vt::logLine("reached Loading");
  startRoutine(LoadYourAsyncScene(), "LoadYourAsyncScene");
}

vt::Routine Loading_Script::LoadYourAsyncScene() {
  std::shared_ptr<vt::AsyncOperation> load = engine().scenes().loadSceneAsync("Game_Scene");
  co_await vt::waitFor(std::move(load));
}
