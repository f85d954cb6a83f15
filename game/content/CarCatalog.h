#pragma once
// The cars' data (content/cars/cars.json), read once per run. A broken file is refused as a
// whole by the loader; the level then refuses to start and says why, rather than putting a car
// with made-up handling on the track.
#include <string>
#include <vector>

#include "engine/vehicle/car_model.h"

namespace game {

struct CarCatalog {
  std::vector<vt::CarModel> cars;  // empty when the file could not be used
  std::string error;               // why, in a sentence a player can pass on
  bool ok() const { return error.empty() && !cars.empty(); }
};

// Reads `path`; on failure `error` names the file and the first problem found.
CarCatalog loadCars(const std::string& path);
// The catalogue of this run, from cars/cars.json of the content folder.
const CarCatalog& carCatalog();

}  // namespace game
