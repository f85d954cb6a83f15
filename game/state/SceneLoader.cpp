#include "game/state/SceneLoader.h"

#include "engine/core/async_operation.h"
#include "engine/scene/engine.h"

void SceneLoader::bind(vt::Bindings<SceneLoader>& b) {
  b.method("LoadScene", &SceneLoader::LoadScene)
      .field("sceneName", &SceneLoader::sceneName)
      .field("page", &SceneLoader::page)
      .field("isScene", &SceneLoader::isScene);
}

void SceneLoader::LoadScene() {
  if (isScene) startRoutine(LoadYourAsyncScene(sceneName), "LoadYourAsyncScene");
  else page.setActive(true);
}

vt::Routine SceneLoader::LoadYourAsyncScene(std::string name) {
  std::shared_ptr<vt::AsyncOperation> load = engine().scenes().loadSceneAsync(name);
  co_await vt::waitFor(std::move(load));
}
