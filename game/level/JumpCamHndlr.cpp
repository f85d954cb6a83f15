/*
 * Reacts only to an object tagged as the player, marking the jump as begun and slowing game time.
 */
#include "game/level/JumpCamHndlr.h"

#include "engine/scene/engine.h"
#include "game/content/track/TrackTags.h"

JumpCamHndlr* JumpCamHndlr::insti = nullptr;

void JumpCamHndlr::camoff() { vt::logLine("called"); }

void JumpCamHndlr::onTriggerEnter(vt::SceneObject& other) {
  if (!other.compareTag(game::tags::kPlayer)) return;
  whilejumping = true;
  engine().time().setTimeScale(0.6f);
}
