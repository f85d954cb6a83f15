#include "game/content/CarCatalog.h"

#include "engine/core/log.h"
#include "game/content/LevelContent.h"

namespace game {

CarCatalog loadCars(const std::string& path) {
  CarCatalog c;
  std::string why;
  if (!vt::loadCarCatalog(path, c.cars, why)) {
    c.cars.clear();
    c.error = "the car data " + path + " cannot be used (" + why + ")";
  } else if (c.cars.empty()) {
    c.error = "the car data " + path + " lists no car";
  }
  if (!c.error.empty()) vt::logLine(c.error);
  return c;
}

const CarCatalog& carCatalog() {
  // Read-only after the first load: the file does not change while the game runs.
  static const CarCatalog catalog = loadCars(contentDir() + "/cars/cars.json");
  return catalog;
}

}  // namespace game
