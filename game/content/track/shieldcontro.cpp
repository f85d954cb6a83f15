/*
 * Brings a shield's sprite back a fixed delay after the behaviour is enabled.
 */
#include "game/content/track/shieldcontro.h"

#include "engine/scene/scene_object.h"
#include "game/content/track/Drawing.h"

// The string must match the name registered in bind().
void shieldcontro::onEnable() { invoke("savepointActivate", kSpriteBackSeconds); }

void shieldcontro::savepointActivate() {
  if (auto* sprite = gameObject().getComponent<game::SpriteDrawing>()) sprite->setEnabled(true);
  setEnabled(false);
}
