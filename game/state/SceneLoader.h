#pragma once
// A button that changes scene behind the loading cover (or, with isScene clear, opens a page).
#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"

class SceneLoader : public vt::Behaviour {
  VT_BEHAVIOUR(SceneLoader)

 public:
  std::string sceneName;
  vt::ObjectRef page;
  bool isScene = true;

  static void bind(vt::Bindings<SceneLoader>& b);

  void LoadScene();
  // Starts the background load and ends once it has finished.
  vt::Routine LoadYourAsyncScene(std::string name);
};
