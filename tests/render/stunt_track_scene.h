/*
 * Fills an engine with a fixed scene and hands back pointers to the parts a caller may want to
 * work with. The mesh helper makes each solid object, and the builder calls it first for the
 * course, then for the car and its parts, before adding the camera, the canvas and the event
 * system. Positions come from sines of the platform index and from constants, with no random
 * input, so repeated builds lay out the same scene.
 */
#pragma once
// A level-like scene for the window's tests and benchmark: elevated ramps and platforms, walls,
// a car with wheels, pickups, glass, an obstacle and the finish, under a camera behind the car,
// with an in-level canvas (clock, pause and reset buttons, labels in several scripts).
#include <cmath>
#include <string>

#include "engine/scene/engine.h"
#include "engine/visuals/scene_visuals.h"
#include "engine/ui/widgets.h"

namespace vt::test {

// Plain pointers that own nothing: the objects belong to the engine passed to the builder, so they
// must not be used after it is gone. They stay null until the builder sets them.
struct StuntTrack {
  Button* pause = nullptr;
  Text* timer = nullptr;
  EventSystem* eventSystem = nullptr;
  SceneObject* car = nullptr;
};

// The position and rotation are local, so with a parent they count from it. The mesh is taken by
// value and then moved, so a caller can pass one shared mesh many times and keep its own pointer.
// The returned renderer lets the caller set an effect or reach the object.
inline MeshRenderer& addMesh(Engine& e, const std::string& name, std::shared_ptr<const Mesh> mesh, Color c,
                             Vec3 pos, Quat rot = {}, SceneObject* parent = nullptr) {
  SceneObject& o = e.createObject(name, parent);
  o.transform().setLocalPosition(pos);
  o.transform().setLocalRotation(rot);
  MeshRenderer& r = o.addComponent<MeshRenderer>();
  r.mesh = std::move(mesh);
  r.color = c;
  return r;
}

inline StuntTrack buildStuntTrack(Engine& e) {
  StuntTrack t;
  auto plank = Mesh::box({8, 0.6f, 20});
  auto pillar = Mesh::box({1, 1, 1});
  for (int i = 0; i < 30; ++i) {
    // Platforms are 20 long and 20 apart, so they meet end to end while height swings between 3.5
    // and 8.5 and x stays within 6 of the middle.
    float z = i * 20.0f, y = 6 + 2.5f * std::sin(i * 0.5f), x = 6 * std::sin(i * 0.21f);
    Color c = i % 2 ? Color{0.95f, 0.45f, 0.15f, 1} : Color{0.2f, 0.55f, 0.95f, 1};
    addMesh(e, "Platform", plank, c, {x, y, z});
    MeshRenderer& p = addMesh(e, "Pillar", pillar, {0.7f, 0.7f, 0.72f, 1}, {x, y / 2, z});
    // The unit box is stretched to height y and centred at y / 2, so it reaches from the ground at
    // 0 up to the platform's centre.
    p.gameObject().transform().setLocalScale({1, y, 1});
    addMesh(e, "WallL", Mesh::box({0.4f, 1.2f, 20}), {0.95f, 0.95f, 0.95f, 1}, {x - 4.2f, y + 0.6f, z});
    addMesh(e, "WallR", Mesh::box({0.4f, 1.2f, 20}), {0.95f, 0.95f, 0.95f, 1}, {x + 4.2f, y + 0.6f, z});
    // The differing remainders spread the extras out, though they can meet: platform 17 gets a
    // ramp, glass and an obstacle.
    if (i % 5 == 2) addMesh(e, "Ramp", Mesh::wedge(8, 7, 2.5f), {1, 0.85f, 0.1f, 1}, {x, y + 0.3f, z + 4});
    if (i % 3 == 1) {
      MeshRenderer& coin = addMesh(e, "Coin", Mesh::sphere(0.6f), {1, 0.8f, 0.1f, 1}, {x, y + 1.6f, z - 4});
      coin.effect = VisualEffect::Pulse;
    }
    if (i % 7 == 3) addMesh(e, "Glass", Mesh::box({7, 3, 0.2f}), {0.6f, 0.85f, 1, 0.35f}, {x, y + 1.8f, z + 8});
    if (i % 6 == 5) addMesh(e, "Obstacle", Mesh::box({1.5f, 1.5f, 1.5f}), {0.85f, 0.1f, 0.15f, 1}, {x + 2, y + 1, z});
  }
  addMesh(e, "Ground", Mesh::box({2000, 0.1f, 2000}), {0.35f, 0.62f, 0.3f, 1}, {0, -0.05f, 300});
  // The last platform is centred at z = 580, so 590 is its far edge.
  MeshRenderer& finish = addMesh(e, "Finish", Mesh::box({9, 4, 0.5f}), {0.2f, 1, 0.4f, 1}, {0, 10, 590});
  finish.effect = VisualEffect::Pulse;

  SceneObject& car = addMesh(e, "PlayerCar", Mesh::box({1.9f, 0.8f, 4.2f}), {0.9f, 0.1f, 0.12f, 1},
                             {0, 7.3f, 6}).gameObject();
  car.setTag("Player");
  addMesh(e, "Cabin", Mesh::box({1.6f, 0.6f, 2}), {0.15f, 0.15f, 0.2f, 1}, {0, 0.7f, -0.3f}, {}, &car);
  auto wheel = Mesh::cylinder(0.42f, 0.35f);
  for (float wx : {-1.0f, 1.0f})
    for (float wz : {-1.4f, 1.4f})
      addMesh(e, "Wheel", wheel, {0.08f, 0.08f, 0.08f, 1}, {wx, -0.35f, wz}, Quat::fromEuler({0, wz > 0 ? 15.f : 0.f, 0}), &car);
  t.car = &car;

  SceneObject& cam = e.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({0, 11, -6});
  cam.transform().lookAt({0, 7, 14});
  cam.addComponent<Camera>();

  SceneObject& canvas = e.createObject("Canvas");
  canvas.addComponent<Canvas>();
  SceneObject& timer = e.createObject("Timer", &canvas);
  timer.addComponent<RectTransform>().place({0.5f, 1, 0}, {0, -50, 0}, {260, 70, 0});
  timer.addComponent<Image>().color = {0, 0, 0, 0.35f};
  t.timer = &timer.addComponent<Text>();
  t.timer->text = "2:05";
  t.timer->fontSize = 44;
  SceneObject& pause = e.createObject("PauseBtn", &canvas);
  pause.addComponent<RectTransform>().place({1, 1, 0}, {-90, -55, 0}, {140, 80, 0});
  pause.addComponent<Image>().color = {0.2f, 0.6f, 1, 1};
  t.pause = &pause.addComponent<Button>();
  SceneObject& label = e.createObject("Label", &pause);
  label.addComponent<RectTransform>().stretch();
  label.addComponent<Text>().text = "Pause";
  SceneObject& reset = e.createObject("resetbtn", &canvas);
  reset.addComponent<RectTransform>().place({0, 0, 0}, {120, 70, 0}, {200, 100, 0});
  reset.addComponent<Button>();
  SceneObject& rl = e.createObject("Label", &reset);
  rl.addComponent<RectTransform>().stretch();
  rl.addComponent<Text>().text = "Reset";
  const char* words[] = {"Привет", "Tiếng Việt", "مرحبا بك", "สวัสดี", "नमस्ते", "你好", "こんにちは", "안녕하세요"};
  for (int i = 0; i < 8; ++i) {
    SceneObject& w = e.createObject("Lang", &canvas);
    // Rows are 40 high and 44 apart, which leaves a gap of 4 between labels.
    w.addComponent<RectTransform>().place({1, 0, 0}, {-120, 40.0f + i * 44, 0}, {220, 40, 0});
    Text& tx = w.addComponent<Text>();
    tx.text = words[i];
    tx.fontSize = 28;
  }
  SceneObject& es = e.createObject("EventSystem");
  t.eventSystem = &es.addComponent<EventSystem>();
  return t;
}

}  // namespace vt::test
