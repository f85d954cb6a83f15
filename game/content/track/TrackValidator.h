#pragma once
// Static checks of a built track, the ones a broken template would otherwise show only when a
// player gets stuck: the tags the level looks up, save points numbered in order along the road
// with their shields and respawn points, a fail trigger under every stretch of road and every
// gap, jumps a car can clear, the finish after the last save point, and the fixed jump camera of
// levels 3 and 15; and a par time for the medals that the clock allows and a car can reach.
#include <string>
#include <vector>

namespace vt {
class SceneObject;
}

namespace game::track {

struct ValidationLimits {
  float longestGap = 16;     // metres of a jump
  float highestLanding = 0.5f;  // a landing may not be above the take-off by more than this
  float fastestParKmh = 120;     // no par asks for more than the first car's top speed throughout
};

// Problems found, one sentence each; empty when the track is sound.
std::vector<std::string> validateTrack(vt::SceneObject& root, int level, const ValidationLimits& limits = {});

}  // namespace game::track
