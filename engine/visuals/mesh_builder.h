#pragma once
// Builds low-poly meshes piece by piece, each piece in its own colour: the car bodies, the road
// with its lines and kerbs, the gates, the pickups and the scenery are all made with it. Faces
// are flat (corners repeated per face); ambient occlusion is baked into the vertex colours where
// a builder asks for it (`shadeBelow`), so undersides and the feet of walls read darker without
// any cost at draw time.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/visuals/scene_visuals.h"

namespace vt {

// A corner of a side outline: `z` forward, `y` up.
struct ProfilePoint {
  float z = 0, y = 0;
};

class MeshBuilder {
 public:
  // The colour of what is added next (multiplied by the renderer's colour when drawn).
  MeshBuilder& color(Color c) {
    color_ = c;
    return *this;
  }
  // Everything added next is moved by this rotation and then this offset.
  MeshBuilder& place(Vec3 offset, Quat rotation = Quat::identity()) {
    offset_ = offset;
    rotation_ = rotation;
    return *this;
  }
  // Vertices below `y` (in the mesh's own space, before placing) are darkened by up to
  // `strength` over `height` metres: cheap baked ambient occlusion. 0 strength turns it off.
  MeshBuilder& shadeBelow(float y, float height, float strength) {
    aoY_ = y;
    aoHeight_ = height;
    aoStrength_ = strength;
    return *this;
  }

  // Round shapes get at most `sides` sides from here on (0: as many as asked): the far
  // scenery's trees are a few pixels wide, and each triangle costs a software renderer memory.
  MeshBuilder& sidesAtMost(int sides) {
    maxSides_ = sides;
    return *this;
  }

  void triangle(Vec3 a, Vec3 b, Vec3 c);
  void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d);  // counter-clockwise seen from the front
  // A box of `size` centred on `centre`, turned by `rotation` about its centre.
  void box(Vec3 centre, Vec3 size, Quat rotation = Quat::identity());
  // A box standing on something, upright, without the bottom face nobody sees: crowds, steps.
  void block(Vec3 centre, Vec3 size);
  // A convex outline in the ZY plane (counter-clockwise with z to the right and y up), extruded from x = x0 to
  // x = x1. Both end faces take the current colour; edge i's face (from corner i to i + 1) takes
  // edgeColors[i] when given, else the current colour.
  void extrudeX(const std::vector<ProfilePoint>& outline, float x0, float x1);
  void extrudeX(const std::vector<ProfilePoint>& outline, float x0, float x1, const std::vector<Color>& edgeColors);
  // A cylinder along X (a wheel, a coin turned sideways): `segments` sides, capped.
  void cylinderX(Vec3 centre, float radius, float width, int segments);
  // A cylinder standing along Y, capped; `topRadius` makes it a cone or a frustum. Shapes that
  // stand on the ground or on another shape leave out the bottom cap nobody sees.
  void cylinderY(Vec3 base, float radius, float topRadius, float height, int segments, bool bottomCap = true);
  // A closed surface through `rings` (each a closed polygon, all of the same number of corners),
  // the first and last capped by fans: car bodies and cabins built as cross-sections, wheel
  // arches and fender bulges included, since neighbouring rings need not be alike. Faces turn
  // outward whichever way the rings wind. `edgeColor(segment, edge)` colours the face between
  // ring `segment` and the next along edge `edge` (corner edge to edge + 1); the caps take the
  // current colour. A ring may collapse to a line (a windscreen's foot): its faces thin out to
  // triangles.
  void loft(const std::vector<std::vector<Vec3>>& rings,
            const std::function<Color(size_t segment, size_t edge)>& edgeColor, bool capFirst = true,
            bool capLast = true);
  // A flat star in the XY plane, `depth` thick along Z, with `points` tips.
  void star(Vec3 centre, float outer, float inner, float depth, int points);
  bool empty() const { return mesh_->positions.empty(); }
  size_t vertexCount() const { return mesh_->positions.size(); }

  // The mesh being built is static scenery: see Mesh::releasedOnUpload.
  MeshBuilder& releasedOnUpload() {
    mesh_->releasedOnUpload = true;
    return *this;
  }
  // The finished mesh; the builder starts empty again.
  std::shared_ptr<const Mesh> build();
  // The same with every position measured from `origin`: a batch of world-space shapes handed
  // to an object standing at `origin`, without a second copy of it.
  std::shared_ptr<const Mesh> build(Vec3 origin);

 private:
  void addVertex(Vec3 local, Vec3 normal);
  std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
  Color color_{1, 1, 1, 1};
  Vec3 offset_{};
  Quat rotation_{};
  float aoY_ = 0, aoHeight_ = 1, aoStrength_ = 0;
  int maxSides_ = 0;
};

}  // namespace vt
