#pragma once
// The far edge of the world: a ring of the theme's hills, islands, mesas or mountains round the
// eye, so the world does not end at a flat fog line. Two layers, the nearer lower and clearer,
// the farther taller and deep in the fog; one mesh of a few hundred triangles, drawn around the
// eye wherever it goes (it is never reached, as a horizon should be).
#include <cstdint>
#include <memory>

#include "engine/visuals/scene_visuals.h"

namespace game::track {

enum class Theme;

// The ring's mesh around the origin, its foot at y = 0; the same for the same theme and seed.
std::shared_ptr<const vt::Mesh> horizonRing(Theme theme, uint32_t seed);

}  // namespace game::track
