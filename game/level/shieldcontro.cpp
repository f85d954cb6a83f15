/*
 * Enabling starts the timer.
 */
#include "game/level/shieldcontro.h"

#include "engine/core/scene_object.h"
#include "game/level/Drawing.h"

void shieldcontro::onEnable() { invoke("savepointActivate", kSpriteBackSeconds); }

void shieldcontro::savepointActivate() {
  if (auto* sprite = gameObject().getComponent<game::SpriteDrawing>()) sprite->setEnabled(true);
  // Must end disabled, because only a fresh enable runs onEnable and schedules the next return.
  setEnabled(false);
}
