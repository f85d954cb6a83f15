/*
 * Registers the pop-up's two controls and its three fields by name, which is how scene data can
 * reach them.
 */
#include "game/menus/ThemeOrganiser.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/widgets.h"

void ThemeOrganiser::bind(vt::Bindings<ThemeOrganiser>& b) {
  b.method("SelectTheme", &ThemeOrganiser::SelectTheme)
      .method("ClosePop", &ThemeOrganiser::ClosePop)
      .field("themes", &ThemeOrganiser::themes)
      .field("themeImage", &ThemeOrganiser::themeImage)
      .field("selectedTheme", &ThemeOrganiser::selectedTheme);
}
