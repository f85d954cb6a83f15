/*
 * Asks the scene list on each call whether the showroom exists; freeMode matters only when it does
 * not.
 */
#include "game/menus/ShowroomRoute.h"

#include "engine/scene/engine.h"

namespace ShowroomRoute {

std::string next(vt::Engine& engine, bool freeMode) {
  if (engine.scenes().has(kShowroom)) return kShowroom;
  vt::logLine(std::string("no showroom scene; going on to the ") + (freeMode ? "free-mode level" : "level"));
  return freeMode ? "Level_FreeMode" : kLoadingScene;
}

}  // namespace ShowroomRoute
