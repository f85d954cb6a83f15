#pragma once
// The car keys of the preference store, shared by the menu's garage and the showroom, and the
// few rules both garages apply to them: who owns which car, what a purchase does, and which car
// the level is handed.
#include <string>
#include <vector>

namespace vt {
class PreferenceStore;
}

namespace GarageKeys {

// Both garages keep the car last chosen here as its 0-based index (car N is index N - 1), the
// meaning StaticDataHandler.SelectedCar has too (game/state/CarChoice.h), so a car picked in one
// garage is the car the other opens on and the car the level drives.
inline constexpr const char* kSelectedCarIndex = "Selectedcarindex";

// Nonzero mutes the menu garage's music and its buttons' clicks while the page is open; nothing in
// the game writes them (the settings page has switches of its own for the whole game).
inline constexpr const char* kMusicMutedKey = "music";
inline constexpr const char* kButtonSoundMutedKey = "BtnSound";

std::string unlockedKey(int carNumber);  // "Car" + N + "_Unlocked", N from 1
std::string videosKey(int index);        // "Car" + i + "_Videos", i from 0

// Car 1 is always available; every other car once its unlock key holds 1.
bool owned(const vt::PreferenceStore& prefs, int carNumber);

// Pays `price` coins for car `carNumber` when the balance covers it: stores the car as owned and
// the lowered balance in one transaction, and returns true. A car already owned is not paid for
// again (true, nothing stored). Otherwise stores nothing and returns false.
bool buy(vt::PreferenceStore& prefs, int carNumber, int price);

// The stored choice as a 0-based index into `count` cars; a value outside them (a damaged or
// foreign store) is logged and reads as the first car.
int storedIndex(const vt::PreferenceStore& prefs, int count);

// The prices of the cars in catalogue order (content/cars/cars.json).
std::vector<int> catalogPrices();

}  // namespace GarageKeys
