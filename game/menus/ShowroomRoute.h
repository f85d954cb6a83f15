#pragma once
// Where a chosen level or free mode goes next: the car showroom "MyCarSelection". Until a run
// has the showroom scene, the choice goes through the loading scene straight into the level with
// the car chosen last (free mode: the free-mode level), so the road from the menu still leads on.
#include <string>

namespace vt {
class Engine;
}

namespace ShowroomRoute {

inline constexpr const char* kShowroom = "MyCarSelection";
inline constexpr const char* kLoadingScene = "Loading";

std::string next(vt::Engine& engine, bool freeMode);

}  // namespace ShowroomRoute
