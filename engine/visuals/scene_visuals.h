#pragma once
// What the 3D view shows, described headless: meshes with a colour on scene objects, cameras, and
// the scene-wide sky, ambient light and fog. Level and car builders attach these; the window's
// renderer draws them and headless runs simply keep them, so game code never needs a window.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"
#include "engine/core/math.h"

namespace vt {

// A triangle mesh in the object's local space, with one normal per vertex (faces that should
// look flat repeat their corners). Shared between renderers; never changed once built, except
// that a mesh marked `releasedOnUpload` is emptied by the window's renderer once it holds its
// own copy: the world's scenery is drawn as built for as long as it lives, and with a software
// renderer the copy is in the same memory, so keeping both would hold every vertex twice.
struct Mesh {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<uint32_t> indices;  // three per triangle
  std::vector<Rgba8> colors;      // per vertex, multiplied by the renderer's colour; empty: white
  bool releasedOnUpload = false;

  // A box of `size` centred on the origin.
  static std::shared_ptr<const Mesh> box(Vec3 size = Vec3::one());
  // A wedge for ramps: `length` along +Z, `width` along X, rising from 0 at z = -length/2 to
  // `height` at z = +length/2, its flat bottom at y = 0.
  static std::shared_ptr<const Mesh> wedge(float length, float width, float height);
  // A wheel: a cylinder of `radius` and `width` whose axis is X.
  static std::shared_ptr<const Mesh> cylinder(float radius, float width, int segments = 20);
  // A UV sphere of `radius`, for pickups.
  static std::shared_ptr<const Mesh> sphere(float radius, int rings = 10, int segments = 16);
  // Flat-shaded triangles from corners and indices, normals computed per face.
  static std::shared_ptr<const Mesh> fromTriangles(const std::vector<Vec3>& vertices,
                                                   const std::vector<uint32_t>& indices);
};

class NearCameraFade;

enum class VisualEffect {
  None,
  Pulse,  // the colour brightens and dims, for pickups and the finish
};

class MeshRenderer : public Behaviour {
  VT_BEHAVIOUR(MeshRenderer)
 public:
  std::shared_ptr<const Mesh> mesh;
  Color color{0.8f, 0.8f, 0.8f, 1};  // an alpha below 1 draws as glass, after the solid world
  float emission = 0;                // 0..1: how much of the colour ignores the light
  float shine = 0;                   // 0..1: the sun's highlight, drawn at the high setting
  bool castsShadow = false;          // into the sun's shadow map, at the high setting
  // Metres from the camera beyond which the mesh is not drawn (0: at any distance): small things
  // that would only be a few pixels far away cost the software rasteriser their every vertex.
  float drawDistance = 0;
  // Drawn with the object's x and z replaced by the eye's: a horizon that is never reached.
  bool aroundEye = false;
  // Fades the mesh out as the camera comes near (near_camera_fade.h); none: never.
  BehaviourRef<NearCameraFade> nearFade;
  VisualEffect effect = VisualEffect::None;
};

// The active camera is the one with the highest depth on a live object (ties: the first).
class Camera : public Behaviour {
  VT_BEHAVIOUR(Camera)
 public:
  static void bind(Bindings<Camera>& b) {
    b.field("fieldOfView", &Camera::fieldOfView)
        .field("nearPlane", &Camera::nearPlane)
        .field("farPlane", &Camera::farPlane)
        .field("depth", &Camera::depth);
  }
  float fieldOfView = 60;  // vertical, degrees
  float nearPlane = 0.3f;
  float farPlane = 2000;
  int depth = 0;
};

// A sky: a gradient from the horizon to the zenith, with the ground colour below.
struct SkyMaterial {
  std::string name = "Default";
  Color zenith{0.30f, 0.55f, 0.92f, 1};
  Color horizon{0.78f, 0.88f, 0.98f, 1};
  Color ground{0.45f, 0.50f, 0.55f, 1};
};

// How much the renderer does per frame. Low: lit per vertex, no effects or far scenery; medium:
// lit per vertex with effects; high: lit per pixel with highlights.
enum class GraphicsQuality { Low, Medium, High };
const char* qualityName(GraphicsQuality q);
// "low", "medium" or "high"; anything else gives false and leaves `out` alone.
bool parseQuality(const std::string& text, GraphicsQuality& out);

// A sky written in a scene file: {"name": ..., "zenith": colour, "horizon": colour, "ground": colour}.
template <>
struct FieldReader<SkyMaterial> {
  static constexpr bool kIsReference = false;
  static bool read(const FieldValue& v, SkyMaterial& out, std::string& error) {
    SkyMaterial m;
    auto name = v.member("name");
    if (!name || !name->get(m.name)) {
      error = "a sky needs a \"name\"";
      return false;
    }
    for (auto [key, colour] : {std::pair{"zenith", &m.zenith}, {"horizon", &m.horizon}, {"ground", &m.ground}}) {
      auto c = v.member(key);
      if (c && !c->get(*colour)) {
        error = std::string("sky ") + key + ": expected a colour";
        return false;
      }
    }
    out = m;
    return true;
  }
};

// The scene-wide look the level controller sets: one per run, an engine service, kept across
// scene changes like the engine's own render settings would be.
struct RenderSettings {
  SkyMaterial skybox;
  Color ambientLight{1, 1, 1, 1};
  float ambientIntensity = 1.0f;
  Vec3 sunDirection{-0.4f, -1.0f, 0.35f};  // the way the light travels
  Color sunColor{1, 0.97f, 0.9f, 1};
  bool fog = true;
  Color fogColor{0.78f, 0.88f, 0.98f, 1};
  float fogStart = 150;
  float fogEnd = 900;
  GraphicsQuality quality = GraphicsQuality::Medium;
  // Behind a menu: the world drawn at this share of the window's size, again every this many
  // frames, the last picture stretched into the window in between (a software renderer would
  // spend most of the menu's frame on a world drawn full size every frame).
  float sceneScale = 1;
  int sceneEvery = 1;
  // Off in headless runs: the builders then make no meshes, only what the game needs (colliders,
  // triggers, the objects its behaviours look for).
  bool drawable = true;
  // Off when nobody looks at this run's picture, not even through a script or a test that reads
  // where the camera is: the program's own headless runs without a script. Work done only for
  // the picture may then be left out (the chase camera keeping clear of scenery); nothing the
  // game decides may depend on it.
  bool seen = true;
};

// A flat ground to the horizon under the scene (a valley floor, the sea), drawn for free by the
// sky: as far as the eye sees from above, a plane fogged into the horizon is the sky's gradient
// from the horizon down to a ground colour, and with a software rasteriser a real plane that
// size cost a quarter of a level's frame. Only right for a camera well above it.
class GroundPlane : public Behaviour {
  VT_BEHAVIOUR(GroundPlane)
 public:
  Color color{0.4f, 0.5f, 0.35f, 1};  // drawn below the horizon in place of the sky's ground colour
};

// Whether builders should make drawable data in this run: a RenderSettings service that draws.
bool buildsVisuals(const class Engine& engine);
// Whether anyone may look at this run's picture (true when there is no RenderSettings).
bool pictureSeen(const class Engine& engine);
// The quality of this run (medium when there is no RenderSettings).
GraphicsQuality graphicsQuality(const class Engine& engine);

class ComponentRegistry;
void registerSceneComponents(ComponentRegistry& registry);

// The camera that draws this frame, or null.
Camera* activeCamera(const class Engine& engine);

}  // namespace vt
