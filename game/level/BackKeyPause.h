#pragma once
// The back key (Escape, a gamepad's B) pauses a level being driven, as the pause button does: on
// a desktop it is how a player leaves play, the way it leaves every other page.
#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"

class BackKeyPause : public vt::Behaviour {
  VT_BEHAVIOUR(BackKeyPause)

 public:
  vt::ObjectRef pauseButton;  // the level's pause button: the key acts only while it could

  static void bind(vt::Bindings<BackKeyPause>& b) { b.field("pauseButton", &BackKeyPause::pauseButton); }

  // True while the pause button is on screen and no page lies over the level.
  bool pauseAvailable() const;

  void update() override;
};
