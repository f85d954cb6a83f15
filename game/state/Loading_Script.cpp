/*
 * Logs that the loading scene was reached, then starts a routine that loads "Game_Scene" in the
 * background and waits for it.
 */
#include "game/state/Loading_Script.h"

#include "engine/scene/background_load.h"
#include "engine/scene/engine.h"

void Loading_Script::start() {
  vt::logLine("reached Loading");
  startRoutine(LoadYourAsyncScene(), "LoadYourAsyncScene");
}

vt::Routine Loading_Script::LoadYourAsyncScene() {
  vt::BackgroundLoad load{"Game_Scene"};
  co_await vt::loadInBackground(engine(), std::move(load));
}
