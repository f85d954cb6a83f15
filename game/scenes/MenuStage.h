#pragma once
// The 3D scene behind the main menu and the mode page: the player's car turning slowly on a
// round stage in the look of the levels the player is at (valley, islands, desert or peaks),
// with that world's props around it and its sky. Scene files ask for it as the generator
// "menuStage"; headless runs get an empty object.
namespace vt {
class Engine;
}

namespace game {

void registerMenuStage(vt::Engine& engine);

}  // namespace game
