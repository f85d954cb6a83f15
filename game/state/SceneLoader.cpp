/*
 * Acts on one call in one of two ways: with isScene set it starts a routine that loads the named
 * scene, otherwise it shows the page object at once.
 */
#include "game/state/SceneLoader.h"

#include "engine/scene/background_load.h"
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

// The name is taken by value so the suspended routine owns its copy.
vt::Routine SceneLoader::LoadYourAsyncScene(std::string name) {
  vt::BackgroundLoad load{std::move(name)};
  co_await vt::loadInBackground(engine(), std::move(load));
}
