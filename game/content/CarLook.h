#pragma once
// How a car looks, built in code from its data: a body family (hatchback, coupé, pickup, sports
// car, buggy, van, truck) in the car's paint with a trim colour, stripes and a spoiler where its
// look asks for them, windows, head and tail lights, bumpers, and four wheels with tyre and rim
// that CarWheels keeps where the vehicle has them. The look sits beside the handling in
// content/cars/cars.json ("look": {"body", "trim", "stripes", "spoiler", "roof", "rims"}).
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/vehicle/car_model.h"

namespace vt {
class Engine;
class SceneObject;
}  // namespace vt

namespace game {

enum class BodyFamily { Hatchback, Coupe, Pickup, Sports, Buggy, Van, Truck };

struct CarLookDef {
  std::string car;  // the car's name in the catalogue
  BodyFamily body = BodyFamily::Hatchback;
  vt::Color trim{0.95f, 0.95f, 0.95f, 1};
  bool stripes = false;
  bool spoiler = false;
  vt::Color roof{0, 0, 0, 0};             // a two-tone roof; transparent: the paint's
  vt::Color rims{0.74f, 0.76f, 0.8f, 1};  // the wheels' rims
};

// Reads the "look" of every car in a catalogue file. A car without one, or with a field that
// cannot be used, gets the plain hatchback; each problem is logged once, as the file is read.
std::vector<CarLookDef> parseCarLooks(const std::string& json);
// The looks of this run's catalogue; the look of `carName`, or the plain one.
const CarLookDef& carLookFor(const std::string& carName);

// Builds the car's look under `car`. Headless runs get the wheel objects (CarWheels moves them)
// but no meshes.
void buildCarLook(vt::Engine& e, vt::SceneObject& car, const vt::CarModel& model);

}  // namespace game
