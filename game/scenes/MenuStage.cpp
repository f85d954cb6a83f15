#include "game/scenes/MenuStage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/engine.h"
#include "engine/visuals/mesh_builder.h"
#include "engine/visuals/scene_visuals.h"
#include "game/content/track/SceneryProps.h"
#include "game/content/track/TrackScenery.h"
#include "game/menus/GarageKeys.h"
#include "game/menus/StudioLook.h"
#include "game/menus/Turntable.h"
#include "game/scenes/GarageScenes.h"

namespace game {

namespace {

using track::Theme;
namespace props = track::props;

struct StageLook {
  vt::SkyMaterial sky;
  vt::Color floor, stage, rim, hill;
};

StageLook lookOf(Theme theme) {
  switch (theme) {
    case Theme::Islands:
      return {{"MenuIslands", {0.25f, 0.55f, 0.9f, 1}, {0.85f, 0.92f, 0.98f, 1}, {0.12f, 0.45f, 0.68f, 1}},
              {0.14f, 0.5f, 0.72f, 1}, {0.94f, 0.86f, 0.62f, 1}, {0.85f, 0.75f, 0.52f, 1}, {0.33f, 0.55f, 0.3f, 1}};
    case Theme::Desert:
      return {{"MenuDesert", {0.32f, 0.55f, 0.88f, 1}, {0.98f, 0.86f, 0.68f, 1}, {0.86f, 0.7f, 0.48f, 1}},
              {0.86f, 0.7f, 0.48f, 1}, {0.8f, 0.56f, 0.38f, 1}, {0.68f, 0.44f, 0.3f, 1}, {0.8f, 0.5f, 0.32f, 1}};
    case Theme::Peaks:
      return {{"MenuPeaks", {0.35f, 0.55f, 0.85f, 1}, {0.86f, 0.9f, 0.96f, 1}, {0.82f, 0.87f, 0.93f, 1}},
              {0.84f, 0.88f, 0.93f, 1}, {0.95f, 0.97f, 1, 1}, {0.55f, 0.6f, 0.68f, 1}, {0.5f, 0.55f, 0.62f, 1}};
    case Theme::Valley:
    default:
      return {{"MenuValley", {0.3f, 0.55f, 0.92f, 1}, {0.8f, 0.9f, 0.98f, 1}, {0.36f, 0.52f, 0.3f, 1}},
              {0.38f, 0.56f, 0.3f, 1}, {0.45f, 0.64f, 0.34f, 1}, {0.62f, 0.62f, 0.66f, 1}, {0.3f, 0.48f, 0.27f, 1}};
  }
}

// The props around the stage, by theme, in one mesh.
void buildSurroundings(vt::MeshBuilder& b, Theme theme, const StageLook& look) {
  const vt::Vec3 ring[] = {{-7, 0, -6}, {7.5f, 0, -7}, {-11, 0, -14}, {12, 0, -15}, {-4, 0, -19}, {5, 0, -22}};
  for (size_t i = 0; i < std::size(ring); ++i) {
    const vt::Vec3 at = ring[i];
    const float pick = std::fmod(0.37f * static_cast<float>(i) + 0.11f, 1.0f), size = 0.8f + 0.1f * static_cast<float>(i % 3);
    track::themeTree(b, theme, at, size, pick);
  }
  props::rock(b, {-5, 0, -2}, 0.6f, 0.7f, look.rim);
  props::rock(b, {6, 0, -1}, 0.5f, 0.2f, look.rim);
  props::flag(b, {-4.2f, 0, -3.5f}, 0, 5, {0.95f, 0.25f, 0.2f, 1});
  props::flag(b, {4.2f, 0, -3.5f}, 0, 5, {1, 0.8f, 0.15f, 1});
  // Landforms on the horizon, behind the stage.
  b.shadeBelow(0, 6, 0.25f);
  for (int i = 0; i < 5; ++i) {
    const float x = -90 + 45.0f * static_cast<float>(i), z = -150 - 25.0f * static_cast<float>(i % 2), r = 30 + 8.0f * static_cast<float>(i % 3);
    b.color(look.hill).cylinderY({x, 0, z}, r, r * 0.35f, 26 + 10.0f * static_cast<float>(i % 2), 7, false);
  }
  b.shadeBelow(0, 1, 0);
}

// The stage in the theme's look: a round platform with a rim, the props around it, the sky and
// the floor; the player's car on a turntable on top, turning slowly by itself.
bool buildMenuStage(vt::Engine& e, vt::SceneObject& root, const vt::FieldValue&, std::string&) {
  // Headless runs draw nothing: no meshes, no car.
  if (!vt::buildsVisuals(e)) return true;
  const int level = std::clamp(e.prefs().getInt("LevelsUnlocked_Mode_1Theme_1", 1), 1, 40);
  const Theme theme = track::themeForLevel(level);
  const StageLook look = lookOf(theme);

  vt::SceneObject& sky = e.createObject("StageSky", &root);
  auto& studio = sky.addComponent<StudioLook>();
  studio.skybox = look.sky;
  studio.fog = true;
  // Half size, drawn again every other frame: the menu keeps its frame rate with a software
  // renderer, and the car turns slowly enough that nobody sees the difference.
  studio.sceneScale = 0.5f;
  studio.sceneEvery = 2;
  e.createObject("StageFloor", &root).addComponent<vt::GroundPlane>().color = look.floor;

  vt::MeshBuilder b;
  b.shadeBelow(0, 0.5f, 0.3f);
  b.color(look.rim).cylinderY({0, 0, 0}, 4.6f, 4.4f, 0.3f, 28, false);
  b.color(look.stage).cylinderY({0, 0.3f, 0}, 4.2f, 4.2f, 0.04f, 28, false);
  b.shadeBelow(0, 1, 0);
  buildSurroundings(b, theme, look);
  vt::SceneObject& stage = e.createObject("Stage", &root);
  auto& r = stage.addComponent<vt::MeshRenderer>();
  r.mesh = b.build();
  r.color = {1, 1, 1, 1};

  vt::SceneObject& table = e.createObject("StageTurntable", &root);
  table.transform().setLocalPosition({0, 0.34f, 0});
  table.addComponent<Turntable>().spinSpeed = 12;
  const int car = std::clamp(e.prefs().getInt(GarageKeys::kSelectedCarIndex, 0), 0, 14) + 1;
  e.resources().instantiate(kShowroomCarTemplate + std::to_string(car), {}, vt::Quat::fromEuler({0, 30, 0}), &table);
  return true;
}

}  // namespace

void registerMenuStage(vt::Engine& engine) { engine.sceneFiles().addGenerator("menuStage", buildMenuStage); }

}  // namespace game
