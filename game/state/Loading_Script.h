#pragma once
// The intermediate loading scene: as soon as it starts, it loads the level as "Game_Scene".
#include "engine/scene/behaviour.h"

class Loading_Script : public vt::Behaviour {
  VT_BEHAVIOUR(Loading_Script)

 public:
  void start() override;
  vt::Routine LoadYourAsyncScene();
};
