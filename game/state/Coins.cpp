#include "game/state/Coins.h"

#include <algorithm>

#include "engine/preferences/preference_store.h"
#include "game/state/StaticDataHandler.h"

namespace game {

int coins(const vt::PreferenceStore& prefs) { return prefs.getInt(ProgressKeys::kTotalCash, 0); }

int addCoins(vt::PreferenceStore& prefs, int64_t delta) {
  // Never below 0: spending more than the balance leaves nothing, not a debt.
  return prefs.addInt(ProgressKeys::kTotalCash, std::max<int64_t>(delta, -int64_t{coins(prefs)}));
}

}  // namespace game
