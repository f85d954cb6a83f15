/*
 * Turns a back press into the pause button's own action, but only while the level is in plain
 * view.
 */
#include "game/level/BackKeyPause.h"

#include "engine/scene/engine.h"
#include "engine/ui/widgets.h"
#include "game/level/GameManager.h"

bool BackKeyPause::pauseAvailable() const {
  const GameManager* gm = GameManager::instance;
  const vt::SceneObject* button = pauseButton.get();
  if (!gm || !button || !button->activeInHierarchy()) return false;
  if (const vt::Canvas* canvas = gm->MainCanvas.get(); !canvas || !canvas->isActiveAndEnabled()) return false;
  for (const vt::ObjectRef* page : {&gm->pausePage, &gm->Completepage, &gm->failpage, &gm->WatchVid_Page,
                                    &gm->OutOfTimePage, &gm->helpPage, &gm->Reward_Page, &gm->LoadingPage_})
    if (page->activeSelf()) return false;
  return true;
}

void BackKeyPause::update() {
  // The order matters: takeBackPress comes last, so a press made while a page is open is not taken
  // here. pauseAvailable has also ruled out a null GameManager.
  if (engine().input().backPressed() && pauseAvailable() && engine().input().takeBackPress())
    GameManager::instance->PauseBtn();
}
