#pragma once
// The road as it is drawn: one mesh per road piece, laid through the same cross-sections as the
// colliders' segments, so the road the player sees is the road the car drives on. Asphalt in
// rows of slightly varied tone, white edge lines and a dashed centre line on straights, red and
// white kerbs on turns, yellow and black bands on the sides of ramps, concrete sides and a dark
// underside.
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/visuals/scene_visuals.h"

namespace game::track {

struct RoadSection {
  vt::Vec3 at;      // the middle of the road surface
  float heading;    // degrees about Y; the section lies across it
  float width;
};

enum class RoadKind { Straight, Turn, Ramp };

// `rowCounter` carries the stripe phase from piece to piece, so dashes and kerbs run on.
std::shared_ptr<const vt::Mesh> roadMesh(const std::vector<RoadSection>& sections, RoadKind kind,
                                         float thickness, int& rowCounter);

}  // namespace game::track
