/*
 * Makes both settings page classes known to a registry, so callers need neither class's header.
 */
#include "game/menus/SettingsComponents.h"

#include "engine/scene/component_registry.h"
#include "game/menus/CameraSettingsPage.h"
#include "game/menus/setting_script.h"

namespace game {

void registerSettingsComponents(vt::ComponentRegistry& registry) { registry.add<setting_script>().add<CameraSettingsPage>(); }

}  // namespace game
