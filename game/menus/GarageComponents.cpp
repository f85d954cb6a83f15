/*
 * Adds the behaviour classes of the garage scenes to the registry the caller passes, in one
 * chained call; it keeps no state of its own.
 */
#include "game/menus/GarageComponents.h"

#include "engine/scene/component_registry.h"
#include "game/menus/CarInfoPanel.h"
#include "game/menus/Car_Selection.h"
#include "game/menus/MyCarselection.h"
#include "game/menus/RateUsScript.h"
#include "game/menus/StudioLook.h"
#include "game/menus/Turntable.h"

namespace game {

void registerGarageComponents(vt::ComponentRegistry& registry) {
  registry.add<Car_Selection>().add<MyCarselection>().add<CarInfoPanel>().add<Turntable>().add<RateUsScript>()
      .add<StudioLook>();
}

}  // namespace game
