#pragma once
// What the level scene's file cannot know, set up when the scene is built and before anything in
// it wakes: the free track in free mode, whether the car data is usable, the chase camera's jump
// view (tied to the driven car's jump camera flag) with the player's camera choices, the sky, and
// the clock (the level's time, held until the countdown ends; none at all in free mode). The file
// names what it wires:
//
//   { "type": "LevelSetup", "gameManager": "GameManager", "timer": "Timer",
//     "chaseCamera": "Main Camera", "cars": "Cars/*" }
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"

namespace vt {
class DrivingCamera;
}
class Car_Manager;
class GameManager;
class Timer;

namespace game {

class LevelSetup : public vt::Behaviour {
  VT_BEHAVIOUR(LevelSetup)

 public:
  static void bind(vt::Bindings<LevelSetup>& b);

  vt::BehaviourRef<GameManager> gameManager;
  vt::BehaviourRef<Timer> timer;
  vt::BehaviourRef<vt::DrivingCamera> chaseCamera;
  std::vector<vt::ObjectRef> cars;  // each with its Car_Manager

  void onBuilt() override;

  // The car being driven: the live one of `cars`, or the one that was last.
  Car_Manager* drivenCar();

 private:
  void setUpCamera(vt::DrivingCamera& chase);
  void setUpClock(GameManager& gm, Timer& clock);

  vt::BehaviourRef<Car_Manager> driven_;
};

}  // namespace game
