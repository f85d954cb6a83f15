#pragma once
// The player's coin balance ("totalcash") and the one way it changes: the sum stops at 0 and at
// the 32-bit limit instead of going negative or wrapping, whatever is paid or spent.
#include <cstdint>

namespace vt {
class PreferenceStore;
}

namespace game {

int coins(const vt::PreferenceStore& prefs);
// Adds `delta` (negative to spend) and returns the new balance.
int addCoins(vt::PreferenceStore& prefs, int64_t delta);

}  // namespace game
