/*
 * Fills the registry passed in with the level's behaviour types and creates none of them. Each
 * header is included because add takes the type itself as its template argument, so a new
 * behaviour needs both its include and its add call here.
 */
#include "game/level/LevelComponents.h"

#include "engine/scene/component_registry.h"
#include "game/level/AttemptWatch.h"
#include "game/level/DriveHud.h"
#include "game/level/GhostCar.h"
#include "game/level/GhostRecorder.h"
#include "game/level/LapClock.h"
#include "game/level/RunClock.h"
#include "game/level/AutoDrive.h"
#include "game/level/BackKeyPause.h"
#include "game/content/CarWheels.h"
#include "game/level/Car_Manager.h"
#include "game/level/GameManager.h"
#include "game/level/Moving_Star.h"
#include "game/level/Self_Destroy.h"
#include "game/level/Timer.h"
#include "game/level/coinsScript.h"
#include "game/level/IntroFlight.h"
#include "game/level/introCam.h"
#include "game/level/rotate_.h"

namespace game {

void registerLevelComponents(vt::ComponentRegistry& r) {
  // Each add is called on the result of the one before, making the list a single statement: the
  // semicolon must stay after the last entry.
  r.add<GameManager>()
      .add<Timer>()
      .add<Car_Manager>()
      .add<CarWheels>()
      .add<introCam>()
      .add<IntroFlight>()
      .add<Self_Destroy>()
      .add<Moving_Star>()
      .add<rotate_>()
      .add<coinsScript>()
      .add<AttemptWatch>()
      .add<RunClock>()
      .add<LapClock>()
      .add<GhostRecorder>()
      .add<GhostCar>()
      .add<DriveHud>()
      .add<AutoDrive>()
      .add<BackKeyPause>();
}

}  // namespace game
