/*
 * Fills the panel with one car's name, bars and price line. show looks the car up in the
 * catalogue, asks speedOf and handlingOf for the bar lengths, and sets the badges from the owned
 * flag its caller passes. Both figures go through rangeOf, which finds the lowest and highest
 * value in the catalogue, and scaled, which places the car between them.
 */
#include "game/menus/CarInfoPanel.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "game/content/CarCatalog.h"

void CarInfoPanel::bind(vt::Bindings<CarInfoPanel>& b) {
  b.field("carName", &CarInfoPanel::carName)
      .field("speedBar", &CarInfoPanel::speedBar)
      .field("handlingBar", &CarInfoPanel::handlingBar)
      .field("lockBadge", &CarInfoPanel::lockBadge)
      .field("ownedBadge", &CarInfoPanel::ownedBadge)
      .field("priceText", &CarInfoPanel::priceText);
}

namespace {
// A bar never reads empty: the slowest car still moves, so the scale starts at a fifth.
float scaled(float v, float lowest, float highest) {
  // A single car, or a catalogue of equals, has no spread: the bar is full and a division by zero
  // is avoided.
  if (highest <= lowest) return 1;
  // With a range of 100 to 200, a value of 150 gives 0.2 + 0.8 * 0.5 = 0.6; the ends give 0.2 and
  // 1.
  return 0.2f + 0.8f * std::clamp((v - lowest) / (highest - lowest), 0.0f, 1.0f);
}
template <class F>
std::pair<float, float> rangeOf(F value) {
  const auto& cars = game::carCatalog().cars;
  if (cars.empty()) return {0, 0};
  auto [lo, hi] = std::minmax_element(cars.begin(), cars.end(),
                                      [&](const auto& a, const auto& b) { return value(a) < value(b); });
  return {value(*lo), value(*hi)};
}
}  // namespace

float CarInfoPanel::speedOf(const vt::CarModel& car) {
  auto topSpeed = [](const vt::CarModel& c) { return c.topSpeed; };
  auto [lo, hi] = rangeOf(topSpeed);
  return scaled(topSpeed(car), lo, hi);
}

float CarInfoPanel::handlingOf(const vt::CarModel& car) {
  auto grip = [](const vt::CarModel& c) { return c.grip; };
  auto [lo, hi] = rangeOf(grip);
  return scaled(grip(car), lo, hi);
}

void CarInfoPanel::show(int index, bool owned, int price) {
  const auto& cars = game::carCatalog().cars;
  const bool known = index >= 0 && index < static_cast<int>(cars.size());
  if (vt::Text* name = carName.get()) name->setText(known ? cars[index].name : std::string());
  if (vt::ProgressBar* s = speedBar.get()) s->value = known ? speedOf(cars[index]) : 0;
  if (vt::ProgressBar* h = handlingBar.get()) h->value = known ? handlingOf(cars[index]) : 0;
  // The badges and the price line follow owned and price even for an index the catalogue lacks.
  lockBadge.setActive(!owned);
  ownedBadge.setActive(owned);
  if (vt::Text* t = priceText.get()) {
    if (!owned) t->setText(std::to_string(price));
    else t->setKey(price == 0 ? "garage.free" : "garage.owned");
  }
}
