/*
 * Reads the stored road choice: exactly 1 is the free track, anything else the career.
 */
#include "game/state/PlayMode.h"

#include "engine/preferences/preference_store.h"
#include "game/state/StaticDataHandler.h"

namespace game {

bool freeModeChosen(const vt::PreferenceStore& prefs) { return prefs.getInt(ProgressKeys::kFreemode, 0) == 1; }

}  // namespace game
