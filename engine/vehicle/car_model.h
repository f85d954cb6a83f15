#pragma once
// Car variants as data: content/cars/cars.json lists every car with its price, handling and
// size. A file with a missing or out-of-range value is refused as a whole, with a message that
// names the car and the field, so a level never starts with a broken car.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace vt {

struct CarModel {
  std::string name = "Car";
  int price = 0;             // coins
  float mass = 1200;         // kg
  float engineForce = 7000;  // N at the wheels, all four together
  float grip = 2.0f;         // tyre friction: higher holds the road in fast turns
  float topSpeed = 140;      // km/h
  Vec3 size{1.8f, 1.3f, 4.2f};  // width, height, length in metres
  Vec3 colour{0.8f, 0.1f, 0.1f};  // red, green, blue in 0..1, for drawing
};

// The largest car catalogue read: ours is a few kB.
inline constexpr size_t kMaxCarCatalogBytes = 1 << 20;

// Parses a catalogue; on failure returns false and `error` names the car and the field.
bool parseCarCatalog(std::string_view json, std::vector<CarModel>& cars, std::string& error);
bool loadCarCatalog(const std::string& path, std::vector<CarModel>& cars, std::string& error);

// The catalogue that ships with the game, content/cars/cars.json.
std::string defaultCarCatalogPath();

}  // namespace vt
