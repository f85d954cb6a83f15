#pragma once
// A trigger on the track that brings an obstacle in when the player car passes.
#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"

class Puzzle_Obstacle : public vt::Behaviour {
  VT_BEHAVIOUR(Puzzle_Obstacle)

 public:
  vt::ObjectRef Obstacle;
  void onTriggerEnter(vt::SceneObject& other) override {
    if (other.compareTag("Player")) Obstacle.setActive(true);
  }
};
