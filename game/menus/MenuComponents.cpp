#include "game/menus/MenuComponents.h"

#include "engine/scene/animator.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "engine/ui/widgets.h"
#include "game/menus/DailyRewards.h"
#include "game/menus/InitController.h"
#include "game/menus/LevelIconScript.h"
#include "game/menus/OurAppsSlots.h"
#include "game/menus/MedalTally.h"
#include "game/menus/LevelNo.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/MenuScript.h"
#include "game/menus/NotificationManager.h"
#include "game/menus/StartScript.h"
#include "game/menus/ThemeOrganiser.h"
#include "game/menus/ThemeSelection.h"
#include "game/menus/dailybonus.h"
#include "game/services/FirebaseManager.h"
#include "game/services/LoadingScript.h"
#include "game/state/Loading_Script.h"
#include "game/state/SceneLoader.h"

void registerMenuComponents(vt::ComponentRegistry& registry) {
  registry.add<InitController>()
      .add<StartScript>()
      .add<DailyRewards>()
      .add<dailybonus>()
      .add<Quillfen::NotificationManager>()
      .add<MenuScript>()
      .add<OurAppsSlots>()
      .add<ThemeSelection>()
      .add<LevelSelection>()
      .add<LevelIconScript>()
      .add<MedalTally>()
      .add<LevelNo>()
      .add<ThemeOrganiser>()
      .add<SceneLoader>()
      .add<Loading_Script>()
      .add<LoadingScript>()
      // The launch scene holds the remote-configuration manager on the object it wakes.
      .add<FirebaseManager>();
}

namespace {

constexpr int kLevelIcons = 40;
constexpr float kIconPitch = 228;  // the row's step

// One icon of the level row: the icon file with its level number, its place in the row (a
// gentle zigzag, as a road of levels runs), its press, and the bob that marks the next level.
vt::SceneObject& buildLevelIcon(vt::Engine& e, int n) {
  std::vector<vt::SceneObject*> made = e.sceneFiles().build("menus/level_icon.json");
  vt::SceneObject& icon = made.empty() ? e.createObject("LevelIcon") : *made.front();
  icon.setName("LevelIcon" + std::to_string(n));
  LevelIconScript* script = icon.getComponent<LevelIconScript>();
  if (!script) return icon;  // the file is broken: its error is logged, an empty item stands in
  script->levelNo = n;
  if (auto* rt = icon.getComponent<vt::RectTransform>())
    rt->place({0, 0.5f, 0}, {kIconPitch / 2 + (n - 1) * kIconPitch, n % 2 ? 36.0f : -36.0f, 0}, {184, 184, 0});
  if (auto* button = icon.getComponent<vt::Button>()) {
    button->onClick.clear();
    button->onClickCall(*script, "OnClick", std::to_string(n));
  }
  auto& bob = icon.addComponent<vt::Animator>();
  bob.loop = true;
  bob.setKeyframes({{0, {0, 0, 0}, {}}, {0.45f, {0, 12, 0}, {}}, {0.9f, {0, 0, 0}, {}}});
  bob.setEnabled(false);
  return icon;
}

}  // namespace

void registerMenuTemplates(vt::Engine& engine) {
  for (int n = 1; n <= kLevelIcons; ++n)
    engine.resources().registerPrefab("LevelIcon" + std::to_string(n),
                                      [n](vt::Engine& e) -> vt::SceneObject& { return buildLevelIcon(e, n); });
}
