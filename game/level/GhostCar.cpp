#include "game/level/GhostCar.h"

#include <algorithm>
#include <limits>

#include "engine/scene/engine.h"
#include "engine/visuals/near_camera_fade.h"
#include "engine/visuals/scene_visuals.h"
#include "engine/vehicle/car_model.h"
#include "game/content/CarCatalog.h"
#include "game/content/CarEffects.h"
#include "game/content/CarLook.h"
#include "game/content/CarWheels.h"
#include "game/level/GameManager.h"
#include "game/level/RunClock.h"
#include "game/state/GhostStore.h"
#include "game/state/StaticDataHandler.h"

namespace {

// How the ghost is drawn: the car's own colours washed toward a pale blue and see-through.
constexpr vt::Color kGhostTint{0.7f, 0.86f, 1.0f, 0.5f};
// The ghost is whole from this far from the camera and gone this near.
constexpr float kFadeClearMetres = 4.0f;
constexpr float kFadeGoneMetres = 1.2f;
// Samples searched around the last match for the car's place on the ghost's run: 4 s either way.
constexpr int kGapWindow = 480;
// Farther than this from the nearest sample of the window (a reset to a save point): search all.
constexpr float kGhostLostMetres = 12;

}  // namespace

void GhostCar::update() {
  if (decided_) return;
  RunClock* clock = clock_.get();
  if (!clock) {
    clock = gameObject().getComponent<RunClock>();
    if (!clock) return;
    clock_ = clock;
  }
  if (!clock->released()) return;
  decided_ = true;
  if (!game::ghostShown(engine().prefs())) return;
  ghost_ = game::GhostStore::of(engine()).best(StaticDataHandler::instance().SelectedLevel);
  if (!ghost_ || ghost_->poses.empty()) {
    ghost_.reset();
    return;
  }
  build();
  vt::logLine("ghost: racing the best run, " + std::to_string(ghost_->ticks()) + " ticks");
}

void GhostCar::build() {
  vt::Engine& e = engine();
  vt::SceneObject& ghost = e.createObject("GhostCar");
  ghost.setTag("Ghost");
  const game::CarCatalog& catalog = game::carCatalog();
  vt::CarModel model;
  if (catalog.ok()) model = catalog.cars[static_cast<size_t>(std::clamp<int>(ghost_->car, 0, static_cast<int>(catalog.cars.size()) - 1))];
  game::buildCarLook(e, ghost, model);
  // A look only: no shadow, no dust, no wheels to follow (they stay at rest), and see-through.
  if (auto* wheels = ghost.getComponent<CarWheels>()) wheels->setEnabled(false);
  if (auto* effects = ghost.getComponent<game::CarEffects>()) effects->setEnabled(false);
  if (vt::SceneObject* shadow = ghost.findChild("Shadow")) e.destroy(*shadow);
  ghost.forEachDescendant([](vt::SceneObject& o) {
    if (auto* mesh = o.getComponent<vt::MeshRenderer>()) {
      mesh->color = kGhostTint;
      mesh->castsShadow = false;
      mesh->shine = 0;
      mesh->emission = std::max(mesh->emission, 0.35f);  // a faint glow of its own, as ghosts have
    }
  });
  // Driven into (a ghost just ahead of the bumper view, or just behind the car under the chase
  // camera) it would wash the whole picture pale: it fades out as the camera comes near.
  vt::NearCameraFade::attach(ghost, {0, model.size.y * 0.5f, 0}, model.size * 0.5f, kFadeClearMetres, kFadeGoneMetres);
  look_ = ghost;
}

void GhostCar::lateUpdate() {
  vt::SceneObject* look = look_.get();
  RunClock* clock = clock_.get();
  if (!look || !clock || !ghost_) return;
  // Sample i is the pose after the (i + 1)-th driven tick; at the end it waits at its finish.
  const int n = ghost_->ticks();
  shown_ = std::clamp(clock->ticksSoFar() - 1, 0, n - 1);
  const game::GhostPose& p = ghost_->poses[static_cast<size_t>(shown_)];
  look->transform().setPositionAndRotation(p.position, p.rotation);
}

bool GhostCar::gap(float& seconds) const {
  RunClock* clock = clock_.get();
  GameManager* gm = GameManager::instance;
  vt::SceneObject* car = gm ? gm->Car.get() : nullptr;
  if (!ghost_ || !clock || !clock->released() || !car) return false;
  const vt::Vec3 at = car->transform().position();
  const int n = ghost_->ticks();
  auto nearest = [&](int from, int to, float& best) {
    int index = from;
    best = std::numeric_limits<float>::max();
    for (int i = std::max(from, 0); i < std::min(to, n); ++i) {
      const float d = (ghost_->poses[static_cast<size_t>(i)].position - at).lengthSquared();
      if (d < best) {
        best = d;
        index = i;
      }
    }
    return index;
  };
  float best = 0;
  const int around = static_cast<int>(gapSearch_);
  int index = nearest(around - kGapWindow, around + kGapWindow, best);
  if (best > kGhostLostMetres * kGhostLostMetres) index = nearest(0, n, best);
  gapSearch_ = static_cast<size_t>(std::max(index, 0));
  // The player reached where the ghost was at sample `index` on driven tick ticksSoFar.
  seconds = static_cast<float>(clock->ticksSoFar() - (index + 1)) / 120.0f;
  return true;
}
