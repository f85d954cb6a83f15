#include "game/menus/MenuComponents.h"

#include "engine/core/component_registry.h"
#include "game/menus/DailyRewards.h"
#include "game/menus/InitController.h"
#include "game/menus/LevelIconScript.h"
#include "game/menus/LevelNo.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/MenuScript.h"
#include "game/menus/NotificationManager.h"
#include "game/menus/StartScript.h"
#include "game/menus/ThemeOrganiser.h"
#include "game/menus/ThemeSelection.h"
#include "game/menus/dailybonus.h"
#include "game/state/LoadingScript.h"
#include "game/state/Loading_Script.h"
#include "game/state/SceneLoader.h"

void registerMenuComponents(vt::ComponentRegistry& registry) {
  registry.add<InitController>()
      .add<StartScript>()
      .add<DailyRewards>()
      .add<dailybonus>()
      .add<Quillfen::NotificationManager>()
      .add<MenuScript>()
      .add<ThemeSelection>()
      .add<LevelSelection>()
      .add<LevelIconScript>()
      .add<LevelNo>()
      .add<ThemeOrganiser>()
      .add<SceneLoader>()
      .add<Loading_Script>()
      .add<LoadingScript>();
}
