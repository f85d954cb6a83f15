/*
 * Moves the intro to its second viewpoint, then hands over to the driving camera; an empty cam2
 * skips the move but not the hand-over.
 */
#include "game/level/introCam.h"

#include "engine/scene/scene_object.h"

void introCam::cameraz() {
  if (vt::SceneObject* second = cam2.get())
    gameObject().transform().setPositionAndRotation(second->transform().position(),
                                                    second->transform().rotation());
  invoke("camz", kSecondShotSeconds);
}

void introCam::camz() {
  cam.setActive(true);
  dummycam.setActive(false);
  gameObject().setActive(false);
}
