#pragma once
// What both garages show about the car on display: its name, its speed and handling as bars
// measured against the whole catalogue, and its price line: while it is locked a lock with its
// price, once it is the player's a tick with "Free" (the car every player starts with) or
// "Owned". The figures come from the car data (content/cars/cars.json), never from the scene.
#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"
#include "engine/ui/widgets.h"

namespace vt {
struct CarModel;
}

class CarInfoPanel : public vt::Behaviour {
  VT_BEHAVIOUR(CarInfoPanel)

 public:
  vt::BehaviourRef<vt::Text> carName;
  vt::BehaviourRef<vt::ProgressBar> speedBar;
  vt::BehaviourRef<vt::ProgressBar> handlingBar;
  vt::ObjectRef lockBadge;  // the lock and the price, shown while the car is locked
  vt::ObjectRef ownedBadge; // shown once the car is the player's
  vt::BehaviourRef<vt::Text> priceText;
  static void bind(vt::Bindings<CarInfoPanel>& b);

  // Shows car `index` (0-based, catalogue order) at `price`; an index the catalogue lacks shows no
  // figures.
  void show(int index, bool owned, int price);

  // Speed and handling of a car on 0..1, against the fastest and the best-handling car.
  static float speedOf(const vt::CarModel& car);
  static float handlingOf(const vt::CarModel& car);
};
