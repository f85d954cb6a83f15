/*
 * Builds the per-car key names and answers ownership, purchase and selection from the preference
 * store, which holds the state between calls. A purchase asks owned first, then hands the key that
 * owned reads to the coin transaction. Car numbers count from 1 here, while the stored selection
 * counts from 0.
 */
#include "game/menus/GarageKeys.h"

#include "engine/core/log.h"
#include "engine/preferences/preference_store.h"
#include "game/content/CarCatalog.h"
#include "game/state/CarChoice.h"
#include "game/state/Coins.h"

namespace GarageKeys {

std::string unlockedKey(int carNumber) { return "Car" + std::to_string(carNumber) + "_Unlocked"; }
std::string videosKey(int index) { return "Car" + std::to_string(index) + "_Videos"; }

bool owned(const vt::PreferenceStore& prefs, int carNumber) {
  // A missing key reads as 0, so a car never bought stays locked; car 1 needs no key.
  return carNumber == 1 || prefs.getInt(unlockedKey(carNumber), 0) == 1;
}

bool buy(vt::PreferenceStore& prefs, int carNumber, int price) {
  if (owned(prefs, carNumber)) {
    vt::logLine("car " + std::to_string(carNumber) + " is already the player's: nothing is paid");
    return true;
  }
  // The car and its payment in one transaction: a kill in between never gives a free car.
  return game::buyWithCoins(prefs, price, unlockedKey(carNumber), "car " + std::to_string(carNumber));
}

int storedIndex(const vt::PreferenceStore& prefs, int count) {
  const int stored = prefs.getInt(kSelectedCarIndex, CarChoice::kFirstCar);
  // A negative list index means no such car. The bad value is not overwritten here, only replaced
  // in the result.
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
