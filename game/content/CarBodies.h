#pragma once
// The body families' shapes: each family is a side outline of the lower body and one of the
// cabin, extruded across the car, with the parts that make it that family (a pickup's bed, a
// buggy's roll cage, a truck's roof rack). Measured in metres above the road at rest and in
// fractions of the car's length, so every car of a family keeps its proportions.
#include <memory>

#include "engine/visuals/scene_visuals.h"
#include "engine/vehicle/vehicle_dynamics.h"
#include "game/content/CarLook.h"

namespace game {

struct CarMeshes {
  std::shared_ptr<const vt::Mesh> body;    // paint, trim, glass, bumpers: lit
  std::shared_ptr<const vt::Mesh> lights;  // head and tail lights: drawn glowing
};

CarMeshes buildCarBody(const CarLookDef& look, const vt::CarModel& model, const vt::CarGeometry& g, float ground);
// A wheel around the X axis: a tyre with a light rim and spokes on both faces, so it reads as
// turning when it spins.
std::shared_ptr<const vt::Mesh> buildWheel(float radius, float width);

}  // namespace game
