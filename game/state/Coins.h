#pragma once
// The player's coin balance ("totalcash") and the one way it changes: the sum stops at 0 and at
// the 32-bit limit instead of going negative or wrapping, whatever is paid or spent. Every change
// is logged with its reason ("coins +50 (level reward): 1050"), so a balance that moved for no
// logged reason is a fault anyone can see in the log.
#include <cstdint>
#include <string>

namespace vt {
class PreferenceStore;
}

namespace game {

int coins(const vt::PreferenceStore& prefs);
// Why coins change: the only reasons there are.
enum class CoinReason { Pickup, LevelReward, VideoReward, Revive, Purchase, DailyReward };
const char* coinReasonText(CoinReason reason);

// Adds `delta` (negative to spend) and returns the new balance.
int addCoins(vt::PreferenceStore& prefs, int64_t delta, CoinReason reason);
// The log line of a change of `delta` to `balance`; `what` names the thing bought, if any.
void logCoinChange(int64_t delta, CoinReason reason, int balance, const std::string& what = {});

}  // namespace game
