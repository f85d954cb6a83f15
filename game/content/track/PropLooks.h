#pragma once
// The shapes of the track's props and pickups, built once per run and shared by every copy:
// coins with a rim and a face, stars, gift boxes with a ribbon, striped obstacle blocks, glass
// panes in a frame and the shards they break into, the save-point gate, the start line and the
// finish arch with its checkered banner, and a chevron sign for ramps.
#include <memory>
#include <vector>

#include "engine/visuals/scene_visuals.h"

namespace game::track::looks {

using MeshPtr = std::shared_ptr<const vt::Mesh>;

MeshPtr coin(float diameter);  // standing up, facing along Z
MeshPtr star(float size);
MeshPtr giftBox(float size);
MeshPtr obstacle(float size);
MeshPtr glassPane(float width, float height, float centreY);  // the glass alone: drawn see-through
MeshPtr paneFrame(float width, float height);       // the posts and the top bar around it
// The pieces a pane of `width` x `height` breaks into, each centred on its own origin, with where
// each piece sat in the pane.
struct Shard {
  MeshPtr mesh;
  vt::Vec3 offset;
};
std::vector<Shard> glassShards(float width, float height, int count);
// A gate across a road of `width`: two posts and a banner. The flags on top are their own mesh
// (gateFlags), so they can light up when the gate is passed.
MeshPtr gate(float width, vt::Color banner);
MeshPtr gateFlags(float width);
MeshPtr startLine(float width);
MeshPtr finishArch(float width);
MeshPtr chevronSign();  // a board with arrows, facing along -Z (towards a car coming along +Z)

}  // namespace game::track::looks
