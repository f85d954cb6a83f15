#include "game/state/Coins.h"
#include "game/menus/GarageKeys.h"

#include "engine/core/log.h"
#include "engine/preferences/preference_store.h"
#include "game/content/CarCatalog.h"
#include "game/state/CarChoice.h"
#include "game/state/StaticDataHandler.h"

namespace GarageKeys {

std::string unlockedKey(int carNumber) { return "Car" + std::to_string(carNumber) + "_Unlocked"; }
std::string videosKey(int index) { return "Car" + std::to_string(index) + "_Videos"; }

bool owned(const vt::PreferenceStore& prefs, int carNumber) {
  return carNumber == 1 || prefs.getInt(unlockedKey(carNumber), 0) == 1;
}

bool buy(vt::PreferenceStore& prefs, int carNumber, int price) {
  if (owned(prefs, carNumber)) {
    vt::logLine("car " + std::to_string(carNumber) + " is already the player's: nothing is paid");
    return true;
  }
  const int cash = prefs.getInt(ProgressKeys::kTotalCash, 0);
  if (price < 0 || cash < price) return false;
  // The car and its payment in one transaction: a kill in between never gives a free car.
  const std::string key = unlockedKey(carNumber);
  prefs.setInts({{key, 1}, {ProgressKeys::kTotalCash, cash - price}});
  game::logCoinChange(-int64_t{price}, game::CoinReason::Purchase, cash - price, "car " + std::to_string(carNumber));
  return true;
}

int storedIndex(const vt::PreferenceStore& prefs, int count) {
  const int stored = prefs.getInt(kSelectedCarIndex, CarChoice::kFirstCar);
  if (CarChoice::listIndex(stored, count) >= 0) return stored;
  vt::logLine("stored car index " + std::to_string(stored) + " names no car; showing the first car");
  return CarChoice::kFirstCar;
}

std::vector<int> catalogPrices() {
  std::vector<int> prices;
  for (const vt::CarModel& car : game::carCatalog().cars) prices.push_back(car.price);
  return prices;
}

}  // namespace GarageKeys
