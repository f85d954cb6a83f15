#pragma once
// What `StaticDataHandler.SelectedCar` means, in one place for everyone who writes or reads it:
// the level, the command line and the garages. It is the car's 0-based index in catalogue order
// (content/cars/cars.json), so 0 is car 1, the car every player owns and a new player drives.
// A garage that counts cars from 1 stores `fromCarNumber(n)`; the level's list of cars is in
// catalogue order and takes `listIndex`.
namespace CarChoice {

inline constexpr int kFirstCar = 0;

inline constexpr int fromCarNumber(int carNumber) { return carNumber - 1; }
inline constexpr int toCarNumber(int selectedCar) { return selectedCar + 1; }

// The element of a list of `count` cars that `selectedCar` names, or -1 when it names none.
inline constexpr int listIndex(int selectedCar, int count) {
  return selectedCar >= 0 && selectedCar < count ? selectedCar : -1;
}

}  // namespace CarChoice
