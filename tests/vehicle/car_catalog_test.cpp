/*
 * Loads the car catalogue from its default path to check the data, and feeds small hand-written
 * catalogues to the parser to check its error messages. Both functions return whether they
 * succeeded and fill a car list and an error text.
 */
#include <gtest/gtest.h>

#include "engine/vehicle/car_model.h"

namespace vt {
namespace {

TEST(CarCatalog, ShippedCatalogHasFifteenCarsWhereDearerIsFaster) {
  std::vector<CarModel> cars;
  std::string error;
  ASSERT_TRUE(loadCarCatalog(defaultCarCatalogPath(), cars, error)) << error;
  ASSERT_EQ(cars.size(), 15u);
  for (size_t i = 1; i < cars.size(); ++i) {
    EXPECT_GT(cars[i].price, cars[i - 1].price) << cars[i].name;
    EXPECT_GT(cars[i].topSpeed, cars[i - 1].topSpeed) << cars[i].name;
    // Force per mass may dip by less than 5 percent from one car to the next: after a car at 6.0
    // the next must be above 5.7.
    EXPECT_GT(cars[i].engineForce / cars[i].mass, cars[i - 1].engineForce / cars[i - 1].mass * 0.95f) << cars[i].name;
  }
}

TEST(CarCatalog, BrokenValuesAreRefusedNamingTheCarAndTheField) {
  // A valid car's fields without braces or name, so a case can put a name in front or leave it
  // out.
  const std::string good =
      R"("price": 100, "mass": 1200, "engineForce": 7000, "grip": 2, "topSpeed": 150, "size": [1.8, 1.3, 4.2], "colour": [1, 0, 0])";
  struct Case {
    std::string cars;
    std::string message;
  };
  const Case cases[] = {
      {R"({"name": "Comet", "price": 100, "engineForce": 7000, "grip": 2, "topSpeed": 150, "size": [1.8, 1.3, 4.2], "colour": [1, 0, 0]})",
       "car 1 'Comet': field 'mass' is missing"},
      {R"({"name": "Ok", )" + good + R"(}, {"name": "Rocket", "price": 100, "mass": 1200, "engineForce": 7000, "grip": 2, "topSpeed": 4000, "size": [1.8, 1.3, 4.2], "colour": [1, 0, 0]})",
       "car 2 'Rocket': field 'topSpeed' is 4000, outside 40 to 400"},
      {R"({"name": "Comet", "price": "cheap", "mass": 1200, "engineForce": 7000, "grip": 2, "topSpeed": 150, "size": [1.8, 1.3, 4.2], "colour": [1, 0, 0]})",
       "car 1 'Comet': field 'price' is not a number"},
      {R"({"name": "Flat", "price": 100, "mass": 1200, "engineForce": 7000, "grip": 2, "topSpeed": 150, "size": [1.8, 1.3], "colour": [1, 0, 0]})",
       "car 1 'Flat': field 'size' is not a list of three numbers"},
      {"{" + good + "}", "car 1: field 'name' is missing"},
  };
  for (const Case& c : cases) {
    std::vector<CarModel> cars;
    std::string error;
    EXPECT_FALSE(parseCarCatalog(R"({"cars": [)" + c.cars + "]}", cars, error));
    EXPECT_EQ(error, c.message);
    // No partial result: in the second case the car Ok is valid, yet the list stays empty because
    // Rocket is refused.
    EXPECT_TRUE(cars.empty());
  }
  std::vector<CarModel> cars;
  std::string error;
  EXPECT_FALSE(parseCarCatalog("{not json", cars, error));
  EXPECT_EQ(error, "car catalogue is not valid JSON");
}

}  // namespace
}  // namespace vt
