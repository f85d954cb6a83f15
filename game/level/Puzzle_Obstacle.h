#pragma once
// A trigger on the track that brings an obstacle in when the player car passes.
#include "engine/core/behaviour.h"
#include "game/level/ObjectRef.h"

class Puzzle_Obstacle : public vt::Behaviour {
  VT_BEHAVIOUR(Puzzle_Obstacle)

 public:
  game::ObjectRef Obstacle;
  void onTriggerEnter(vt::SceneObject& other) override {
    if (other.compareTag("Player")) Obstacle.setActive(true);
  }
};
