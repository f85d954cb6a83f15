#pragma once
// The shapes of the world beside the road, each added into a builder where the scenery wants it
// (the scenery batches them into a few meshes per cell): trees, pines, palms, cacti, rocks,
// fences, barrels, boats, ice floes, billboards, flags, spectators' stands and the piers that
// hold the road up. Sizes are in metres; `at` is where the shape stands on the ground, `heading`
// the way it faces (degrees about Y), and `pick` in [0, 1) chooses between its variants, so the
// seeded placement decides everything and a level looks the same every run.
#include "engine/core/math.h"

namespace vt {
class MeshBuilder;
}

namespace game::track::props {

void roundTree(vt::MeshBuilder& b, vt::Vec3 at, float size, float pick);
void pine(vt::MeshBuilder& b, vt::Vec3 at, float size, float pick, bool snowy);
void palm(vt::MeshBuilder& b, vt::Vec3 at, float size, float pick);
// Where a palm's leaning trunk ends and its fronds begin, from its foot.
vt::Vec3 palmTop(float size, float pick);
void cactus(vt::MeshBuilder& b, vt::Vec3 at, float size, float pick);
void rock(vt::MeshBuilder& b, vt::Vec3 at, float size, float pick, vt::Color tone);
void bush(vt::MeshBuilder& b, vt::Vec3 at, float size, vt::Color tone);
// A wooden fence from `from` to `to` on the ground.
void fence(vt::MeshBuilder& b, vt::Vec3 from, vt::Vec3 to, vt::Color wood);
void barrels(vt::MeshBuilder& b, vt::Vec3 at, float heading, float pick);
void boat(vt::MeshBuilder& b, vt::Vec3 at, float heading, float pick);
void iceFloe(vt::MeshBuilder& b, vt::Vec3 at, float size, float pick);
// A flat patch lying on the ground (a field, a shallow, a snowfield): `sides` corners around.
void patch(vt::MeshBuilder& b, vt::Vec3 centre, float radiusX, float radiusZ, float heading, int sides, vt::Color c);
// A billboard on two legs facing `heading`, its board in `color`.
void billboard(vt::MeshBuilder& b, vt::Vec3 at, float heading, vt::Color color, float pick);
// A flag on a pole, `height` tall, the cloth blowing towards +X of `heading`.
void flag(vt::MeshBuilder& b, vt::Vec3 at, float heading, float height, vt::Color cloth);
// A covered grandstand, `length` long, its front facing `heading`, full of spectators.
void grandstand(vt::MeshBuilder& b, vt::Vec3 at, float heading, float length, float pick);
// A pier under the road from the floor up to `underside`, across a road of `width` turned to `heading`.
void pier(vt::MeshBuilder& b, vt::Vec3 underside, float floor, float width, float heading);

}  // namespace game::track::props
