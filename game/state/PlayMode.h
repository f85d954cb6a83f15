#pragma once
// Which road the player chose on the theme page: the career's levels or the free track. The choice
// is kept with the progress ("Freemode" 1 for the free track) so a restart keeps it.
namespace vt {
class PreferenceStore;
}

namespace game {

bool freeModeChosen(const vt::PreferenceStore& prefs);

}  // namespace game
