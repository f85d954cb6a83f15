// The fade of things the camera comes close to: measured to the nearest point of the thing's box
// (turned and scaled with it), whole far off, gone close by, smooth between; and one fade serves
// every mesh of a thing.
#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "engine/visuals/near_camera_fade.h"
#include "engine/visuals/scene_visuals.h"

namespace {

using vt::Vec3;

TEST(NearCameraFade, FadesByTheDistanceToTheNearestPointOfItsTurnedAndScaledBox) {
  vt::Engine e(vt::EngineConfig{"", false, false});
  vt::SceneObject& thing = e.createObject("Thing");
  thing.transform().setPositionAndRotation({10, 0, 0}, vt::Quat::fromEuler({0, 90, 0}));
  thing.transform().setLocalScale({2, 2, 2});
  // A box 1 m wide (x), 0.5 m tall and 2 m long (z), its foot on the object's origin; scaled
  // twice and turned, it is 4 m long along the world's x (8 to 12) and 1 m tall.
  vt::NearCameraFade& fade = vt::NearCameraFade::attach(thing, {0, 0.25f, 0}, {0.5f, 0.25f, 1}, 3, 1);
  struct Case {
    Vec3 eye;
    float metres;
    float alpha;
  };
  const Case cases[] = {
      {{10, 0.5f, 0}, 0, 0},         // inside
      {{6, 0.5f, 0}, 2, 0.5f},       // 2 m off one end: halfway between gone (1 m) and clear (3 m)
      {{13, 0.5f, 0}, 1, 0},         // 1 m off the other end: gone
      {{10, 0.5f, 3}, 2, 0.5f},      // 2 m off a side (2 m wide after the scale)
      {{10, 2.5f, 0}, 1.5f, 0.156f}, // over the top, a quarter of the way in: smooth, not linear
      {{0, 0.5f, 0}, 8, 1},          // far off: whole
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(fade.distanceFrom(c.eye), c.metres, 1e-4f) << c.eye.x << "," << c.eye.y << "," << c.eye.z;
    EXPECT_NEAR(fade.alphaFrom(c.eye), c.alpha, 1e-3f) << c.eye.x << "," << c.eye.y << "," << c.eye.z;
  }
}

TEST(NearCameraFade, OneFadeServesEveryMeshOfAThing) {
  vt::Engine e(vt::EngineConfig{"", false, false});
  vt::SceneObject& car = e.createObject("Car");
  vt::SceneObject& body = e.createObject("Body", &car);
  vt::SceneObject& wheel = e.createObject("Wheel", &body);
  auto& bodyMesh = body.addComponent<vt::MeshRenderer>();
  auto& wheelMesh = wheel.addComponent<vt::MeshRenderer>();
  vt::SceneObject& elsewhere = e.createObject("Road");
  auto& roadMesh = elsewhere.addComponent<vt::MeshRenderer>();
  vt::NearCameraFade& fade = vt::NearCameraFade::attach(car, {}, {1, 1, 2}, 4, 1);
  EXPECT_EQ(bodyMesh.nearFade.get(), &fade);
  EXPECT_EQ(wheelMesh.nearFade.get(), &fade);
  EXPECT_EQ(roadMesh.nearFade.get(), nullptr) << "only the thing's own meshes";
  // Attached again (a new size): the same fade, changed.
  EXPECT_EQ(&vt::NearCameraFade::attach(car, {}, {1, 1, 3}, 4, 1), &fade);
  EXPECT_EQ(fade.halfSize.z, 3);
}

}  // namespace
