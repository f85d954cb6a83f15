#pragma once
// The player's coin balance ("totalcash") and the ways it changes: the sum stops at 0 and at
// the 32-bit limit instead of going negative or wrapping, whatever is paid or spent. Every change
// is logged with its reason ("coins +50 (level reward): 1050"), so a balance that moved for no
// logged reason is a fault anyone can see in the log.
#include <cstdint>
#include <string>
#include <string_view>

namespace vt {
class PreferenceStore;
}

namespace game {

// The balance. Every read of it goes through here, every change through addCoins or buyWithCoins.
int coins(const vt::PreferenceStore& prefs);
// Why coins change: the only reasons there are.
enum class CoinReason { Pickup, LevelReward, VideoReward, Revive, Purchase, DailyReward };
const char* coinReasonText(CoinReason reason);

// Adds `delta` (negative to spend) and returns the new balance.
int addCoins(vt::PreferenceStore& prefs, int64_t delta, CoinReason reason);
// Pays `price` for `what` and sets `ownedKey` (the key that makes it the player's) to 1 in the
// same transaction, so a kill in between never gives it for free nor takes coins for nothing.
// False, with nothing changed, when the price is negative or more than the balance.
bool buyWithCoins(vt::PreferenceStore& prefs, int price, std::string_view ownedKey, const std::string& what);

}  // namespace game
