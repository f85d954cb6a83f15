#pragma once
// The player's switch for the ghost of the best run: "ShowGhost", 1 (shown, the default) or 0.
#include "engine/preferences/preference_store.h"

namespace game {

inline constexpr const char* kShowGhostKey = "ShowGhost";

inline bool ghostShown(const vt::PreferenceStore& prefs) { return prefs.getInt(kShowGhostKey, 1) != 0; }
inline void showGhost(vt::PreferenceStore& prefs, bool shown) { prefs.setInt(kShowGhostKey, shown ? 1 : 0); }

}  // namespace game
