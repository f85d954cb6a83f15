/*
 * Reads the car catalogue from JSON and accepts it whole or not at all. Loading fetches the text
 * under a size limit and hands it to the parser, which checks the list and then builds the cars
 * one by one. Each field goes through a reader that tests presence, type and range and words the
 * error, and the first failure ends the parse. The caller's list is replaced only once every car
 * has passed.
 */
#include "engine/vehicle/car_model.h"

#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/content_dir.h"
#include "engine/core/json_input.h"
#include "engine/core/regular_file.h"

namespace vt {

namespace {

using nlohmann::json;

// Both ends are allowed: a grip of exactly 0.5 or 6 passes.
struct Range {
  double min, max;
};

// Reads one numeric field of one car; the message says which car, which field and why.
class CarReader {
 public:
  // Keeps a reference to the JSON object, which must outlive the reader; the label is its own
  // copy.
  CarReader(const json& car, std::string label) : car_(car), label_(std::move(label)) {}

  bool number(const char* field, Range r, double& out, std::string& error) const {
    auto it = car_.find(field);
    if (it == car_.end()) return fail(field, "is missing", error);
    if (!it->is_number()) return fail(field, "is not a number", error);
    return check(field, it->get<double>(), r, out, error);
  }

  bool vector3(const char* field, Range r, Vec3& out, std::string& error) const {
    auto it = car_.find(field);
    if (it == car_.end()) return fail(field, "is missing", error);
    if (!it->is_array() || it->size() != 3) return fail(field, "is not a list of three numbers", error);
    // Collected here first, so `out` stays untouched unless all three numbers pass.
    double v[3];
    for (int i = 0; i < 3; ++i) {
      if (!(*it)[i].is_number()) return fail(field, "is not a list of three numbers", error);
      if (!check(field, (*it)[i].get<double>(), r, v[i], error)) return false;
    }
    out = {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
    return true;
  }

 private:
  bool check(const char* field, double v, Range r, double& out, std::string& error) const {
    // Written as a negated "inside" test so that NaN, which fails every comparison, is refused
    // too.
    if (!(v >= r.min && v <= r.max)) {
      std::ostringstream why;
      why << "is " << v << ", outside " << r.min << " to " << r.max;
      return fail(field, why.str(), error);
    }
    out = v;
    return true;
  }
  bool fail(const char* field, const std::string& why, std::string& error) const {
    error = label_ + ": field '" + field + "' " + why;
    return false;
  }

  const json& car_;
  std::string label_;
};

bool readCar(const json& car, size_t index, CarModel& model, std::string& error) {
  std::string label = "car " + std::to_string(index + 1);
  if (!car.is_object()) {
    error = label + " is not an object";
    return false;
  }
  auto name = car.find("name");
  // Absent, not a string and empty all get the same message. The name is read ahead of the other
  // fields because their messages quote it.
  if (name == car.end() || !name->is_string() || name->get<std::string>().empty()) {
    error = label + ": field 'name' is missing";
    return false;
  }
  model.name = name->get<std::string>();
  CarReader r(car, label + " '" + model.name + "'");
  double price, mass, force, grip, top;
  // The || chain stops at the first failure, so `error` holds that one field's message. The locals
  // start unset and are read only after the whole chain has succeeded.
  if (!r.number("price", {0, 10'000'000}, price, error) ||
      !r.number("mass", {300, 5000}, mass, error) ||
      !r.number("engineForce", {500, 60000}, force, error) ||
      !r.number("grip", {0.5, 6}, grip, error) ||
      !r.number("topSpeed", {40, 400}, top, error) ||
      !r.vector3("size", {0.5, 10}, model.size, error) ||
      !r.vector3("colour", {0, 1}, model.colour, error))
    return false;
  // The cast drops any fraction, so 99.9 becomes 99; the range check above keeps the value well
  // within int.
  model.price = static_cast<int>(price);
  model.mass = static_cast<float>(mass);
  model.engineForce = static_cast<float>(force);
  model.grip = static_cast<float>(grip);
  model.topSpeed = static_cast<float>(top);
  return true;
}

}  // namespace

bool parseCarCatalog(std::string_view text, std::vector<CarModel>& cars, std::string& error) {
  std::optional<json> parsed = parseJsonInput(text, error);
  if (!parsed) {
    // `error` already holds the parser's reason, so it is extended here, not replaced.
    error = "car catalogue is " + error;
    return false;
  }
  const json& doc = *parsed;
  auto list = doc.find("cars");
  // find() on a JSON value that is not an object returns end(), so the lookup may come before the
  // is_object() test. An empty list is refused, so success means 1 to 100 cars.
  if (!doc.is_object() || list == doc.end() || !list->is_array() || list->empty()) {
    error = "car catalogue has no list 'cars'";
    return false;
  }
  constexpr size_t kMaxCars = 100;
  if (list->size() > kMaxCars) {
    error = "car catalogue: field 'cars' lists " + std::to_string(list->size()) + " cars, more than " +
            std::to_string(kMaxCars);
    return false;
  }
  std::vector<CarModel> out;
  for (size_t i = 0; i < list->size(); ++i) {
    CarModel model;
    if (!readCar((*list)[i], i, model, error)) return false;
    out.push_back(std::move(model));
  }
  // Reached only when every car was read; on any earlier return `cars` keeps its old contents.
  cars = std::move(out);
  return true;
}

bool loadCarCatalog(const std::string& path, std::vector<CarModel>& cars, std::string& error) {
  std::optional<std::string> text = readRegularFile(path, kMaxCarCatalogBytes, error);
  if (!text) {
    error = "car catalogue " + path + " cannot be read (" + error + ")";
    return false;
  }
  return parseCarCatalog(*text, cars, error);
}

std::string defaultCarCatalogPath() { return contentDir() + "/cars/cars.json"; }

}  // namespace vt
