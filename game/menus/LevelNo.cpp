/*
 * Writes the selected level's number into its text once, at start; a later selection does not
 * change it.
 */
#include "game/menus/LevelNo.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/widgets.h"
#include "game/state/StaticDataHandler.h"

void LevelNo::bind(vt::Bindings<LevelNo>& b) { b.field("levelNo", &LevelNo::levelNo); }

void LevelNo::start() {
  if (levelNo) levelNo->text = std::to_string(StaticDataHandler::instance().SelectedLevel);
}
