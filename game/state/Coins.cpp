/*
 * Reads the coin balance and changes it in two ways: addCoins for gains and spending, buyWithCoins
 * for a purchase that also marks the thing as owned. Both start from the balance in the preference
 * store, keep no copy of it, and report the change through logCoinChange.
 */
#include "game/state/Coins.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/preferences/preference_store.h"
#include "game/state/StaticDataHandler.h"

namespace game {

int coins(const vt::PreferenceStore& prefs) { return prefs.getInt(ProgressKeys::kTotalCash, 0); }

const char* coinReasonText(CoinReason reason) {
  switch (reason) {
    case CoinReason::Pickup: return "pickup";
    case CoinReason::LevelReward: return "level reward";
    case CoinReason::VideoReward: return "video reward";
    case CoinReason::Revive: return "revive";
    case CoinReason::Purchase: return "purchase";
    case CoinReason::DailyReward: return "daily reward";
  }
  return "?";
}

namespace {

// The log line of a change of `delta` to `balance`; `what` names the thing bought, if any.
void logCoinChange(int64_t delta, CoinReason reason, int balance, const std::string& what = {}) {
  // std::to_string writes a minus sign itself, so only the plus has to be added.
  vt::logLine("coins " + std::string(delta >= 0 ? "+" : "") + std::to_string(delta) + " (" + coinReasonText(reason) +
              (what.empty() ? "" : " of " + what) + "): " + std::to_string(balance));
}

}  // namespace

int addCoins(vt::PreferenceStore& prefs, int64_t delta, CoinReason reason) {
  const int before = coins(prefs);
  // Never below 0: spending more than the balance leaves nothing, not a debt.
  const int after = prefs.addInt(ProgressKeys::kTotalCash, std::max<int64_t>(delta, -int64_t{before}));
  // Logs what really moved, not what was asked: with 30 coins and a delta of -50, the clamp gives
  // -30 and the balance ends at 0. An unchanged balance logs nothing.
  if (after != before) logCoinChange(int64_t{after} - before, reason, after);
  return after;
}

bool buyWithCoins(vt::PreferenceStore& prefs, int price, std::string_view ownedKey, const std::string& what) {
  const int before = coins(prefs);
  // A negative price would add coins, so it is refused; a price equal to the balance passes and
  // leaves 0.
  if (price < 0 || before < price) return false;
  prefs.setInts({{ownedKey, 1}, {ProgressKeys::kTotalCash, before - price}});
  logCoinChange(-int64_t{price}, CoinReason::Purchase, before - price, what);
  return true;
}

}  // namespace game
