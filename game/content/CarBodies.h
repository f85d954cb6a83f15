#pragma once
// The body families' shapes. A body is lofted through cross-sections from the tail to the nose:
// bevelled edges all round, a dark skirt that rises into arches over the wheels, fenders that
// bulge over them where the hood is low. The cabin is lofted the same way, from the rear
// window's foot over the roof to the windscreen's, narrowing to the roof, glass on its sides.
// Then come the parts that make the family (a pickup's bed, a buggy's seats and roll cage, a
// truck's rack and push bar) and the details every car has: bumpers, grille, mirrors, door
// seams and handles, number plate. Measured in metres above the road at rest and in shares of
// the car's length, so every car of a family keeps its proportions.
#include <memory>
#include <vector>

#include "engine/visuals/mesh_builder.h"

#include "engine/visuals/scene_visuals.h"
#include "engine/vehicle/vehicle_dynamics.h"
#include "game/content/CarLook.h"

namespace game {

struct CarMeshes {
  std::shared_ptr<const vt::Mesh> body;    // paint, trim, glass, bumpers: lit
  std::shared_ptr<const vt::Mesh> lights;  // head and tail lights: drawn glowing
  // The right half of the body's plan from the tail to the nose (x, z), for its shadow.
  std::vector<vt::ProfilePoint> outline;
};

CarMeshes buildCarBody(const CarLookDef& look, const vt::CarModel& model, const vt::CarGeometry& g, float ground);
// A wheel around the X axis: a tyre with rounded shoulders and a rim of `rim` with spokes on both
// faces, so it reads as turning when it spins.
std::shared_ptr<const vt::Mesh> buildWheel(float radius, float width, vt::Color rim);

}  // namespace game
