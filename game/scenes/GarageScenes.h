#pragma once
// The showroom scene "MyCarSelection" (content/scenes/my_car_selection.json): the car models both
// garages show, and the stage they stand on. The menu's garage page is a prefab of its own
// (content/scenes/menus/car_selection.json) that the menu includes.
namespace vt {
class Engine;
}

namespace game {

// The template of car N (from 1) as the garages show it: its look only, wheels on the ground,
// built from the showroom car prefab (content/scenes/cars/showroom_car.json).
inline constexpr const char* kShowroomCarTemplate = "ShowroomCar";
inline constexpr const char* kShowroomCarFile = "cars/showroom_car.json";

void registerGarageScenes(vt::Engine& engine);

}  // namespace game
