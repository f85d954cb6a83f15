#include "game/level/JumpCamHndlr.h"

#include "engine/scene/engine.h"

JumpCamHndlr* JumpCamHndlr::insti = nullptr;

void JumpCamHndlr::camoff() { vt::logLine("called"); }

void JumpCamHndlr::onTriggerEnter(vt::SceneObject& other) {
  if (!other.compareTag("Player")) return;
  whilejumping = true;
  engine().time().setTimeScale(0.6f);
}
