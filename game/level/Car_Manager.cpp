#include "game/state/Coins.h"
#include "game/level/Car_Manager.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_player.h"
#include "engine/scene/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/visuals/scene_visuals.h"
#include "engine/ui/widgets.h"
#include "game/level/CarBody.h"
#include "game/content/track/Drawing.h"
#include "game/level/GameManager.h"
#include "game/level/LapClock.h"
#include "game/level/LookAt.h"
#include "game/level/RunClock.h"
#include "game/level/Timer.h"
#include "game/content/track/shieldcontro.h"
#include "game/content/track/JumpViewpoints.h"
#include "game/content/track/TrackRoute.h"
#include "game/content/track/TrackTags.h"
#include "game/state/StaticDataHandler.h"
#include "game/state/PlayMode.h"

namespace tags = game::tags;

Car_Manager* Car_Manager::instance = nullptr;

namespace {


// Levels 3 and 15 watch their jumps from fixed cameras of the track instead of the side view.
bool fixedJumpCameraLevel() { return game::track::hasFixedJumpCameras(StaticDataHandler::instance().SelectedLevel); }

}  // namespace

// `react` starts the two routines by these strings, so a rename has to be made in both places.
void Car_Manager::bind(vt::Bindings<Car_Manager>& b) {
  b.routine("CompleteThings", &Car_Manager::CompleteThings)
      .routine("FailThings", &Car_Manager::FailThings)
      .field("Collecting_Effect", &Car_Manager::Collecting_Effect);
}

// The scratch flag is cleared on every out-of-range call, so a value written through an earlier
// reference is gone by the next one.
bool& Car_Manager::Savepoint_Checked(int k) {
  switch (k) {
    case 1: return Savepoint_Checked1;
    case 2: return Savepoint_Checked2;
    case 3: return Savepoint_Checked3;
    case 4: return Savepoint_Checked4;
    case 5: return Savepoint_Checked5;
    case 6: return Savepoint_Checked6;
    case 7: return Savepoint_Checked7;
    default: scratch_ = false; return scratch_;
  }
}

bool Car_Manager::anySavePoint() const { return lastSavePoint() != 0; }

int Car_Manager::lastSavePoint() const {
  // This returns the lowest flag set, which is the last point reached only because `react` clears
  // all flags before it sets one. Driving through point 5 and then point 3 leaves flag 3 alone,
  // and the result is 3.
  const bool flags[] = {Savepoint_Checked1, Savepoint_Checked2, Savepoint_Checked3,
                        Savepoint_Checked4, Savepoint_Checked5, Savepoint_Checked6,
                        Savepoint_Checked7};
  for (int k = 0; k < kSavePoints; ++k)
    if (flags[k]) return k + 1;
  return 0;
}

void Car_Manager::clearSavePoints() {
  for (int k = 1; k <= kSavePoints; ++k) Savepoint_Checked(k) = false;
}

void Car_Manager::start() {
  instance = this;
  temp = true;
  target = engine().findWithTag(tags::kFinalCarPos);
  MainCamera = engine().findWithTag(tags::kMainCamera);
  if (vt::SoundPlayer::soundOff(engine())) {
    for (const char* holder : {"All Audio Sources", "Exhaust Flame AudioSource"}) {
      vt::SceneObject* o = gameObject().findByPath(holder);
      if (!o) o = engine().find(holder);
      if (o) o->setActive(false);
    }
  }
}

void Car_Manager::onDestroy() {
  // Only the current owner clears the pointer, so destroying an older car does not unhook a newer
  // one.
  if (instance == this) instance = nullptr;
}

void Car_Manager::update() {
  if (!isAnimate) return;
  // The track may not have been built when the car started; look the final position up again.
  if (!target) target = engine().findWithTag(tags::kFinalCarPos);
  vt::SceneObject* goal = target.get();
  if (!goal) return;
  vt::Transform& t = gameObject().transform();
  float dt = static_cast<float>(engine().time().deltaTime());
  vt::Vec3 position = vt::moveTowards(t.position(), goal->transform().position(), 20.0f * dt);
  vt::Quat rotation = vt::lerp(t.rotation(), goal->transform().rotation(), dt);
  game::carbody::glide(gameObject(), position, rotation);
}

void Car_Manager::onTriggerEnter(vt::SceneObject& other) { startRoutine(react(other.id()), "react"); }

vt::Routine Car_Manager::react(uint64_t triggerId) {
  vt::Engine& e = engine();
  vt::SceneObject* trigger = e.objectById(triggerId);
  if (!trigger) co_return;
  const std::string tag = trigger->tag();
  GameManager* gm = GameManager::instance;

  for (int k = 1; k <= kSavePoints; ++k) {
    if (tag == tags::savePoint(k)) {
      clearSavePoints();
      Savepoint_Checked(k) = true;
      StaticDataHandler::instance().SetSavePoint(k);
      StaticDataHandler::instance().CheckPointAnalyticsTrigger(tag);
      // A chime tells the player the point is kept; passing again restarts it.
      vt::SoundPlayer::play(engine(), "savepoint", false, true);
      co_return;
    }
  }
  if (tag == tags::kComplete) {
    // The race time ends on the tick the car crossed the line, found by that tick's trigger test.
    if (auto* clock = e.findObjectOfType<RunClock>())
      if (auto* world = vt::PhysicsWorld::of(e)) clock->finishAt(world->triggerTick());
    startRoutine("CompleteThings");
  } else if (tag == tags::kFail) {
    vt::logLine("triggered");
    startRoutine("FailThings");
  } else if (tag == tags::kStar) {
    vt::logLine("star");
    trigger->setActive(false);
    ++GameManager::StarCount;
    Collecting_Effect.setActive(true);
    if (gm) {
      gm->MovingStar.setActive(true);
      if (vt::Text* t = gm->Star_Count.get()) t->text = std::to_string(GameManager::StarCount);
      gm->Starthings();
    }
  } else if (tag == tags::kSavePointShield) {
    Collecting_Effect.setActive(true);
    if (auto* sprite = trigger->getComponent<game::SpriteDrawing>()) sprite->setEnabled(false);
    if (auto* shield = trigger->getComponent<shieldcontro>()) shield->setEnabled(true);
  } else if (tag == tags::kGlass) {
    vt::logLine("glass break");
    if (auto* mesh = trigger->getComponent<vt::MeshRenderer>()) mesh->setEnabled(false);
    if (vt::SceneObject* broken = trigger->child(0)) broken->setActive(true);
  } else if (tag == tags::kFreeLap) {
    lap();
  } else if (tag == tags::kRetryCancel) {
    vt::logLine("retry");
  } else if (tag == tags::kFinalCarPos) {
    // The end of the finish glide. The free track has no finish and loops on past this point:
    // there it only marks the whole track driven, and a car going round keeps its speed.
    const bool gliding = isAnimate || !game::freeModeChosen(e.prefs());
    isAnimate = false;
    finalPositionReached = true;
    if (gliding) game::carbody::zeroVelocity(gameObject());
  } else if (tag == tags::kJumpCamera) {
    co_await jumpCam(trigger->transform().position());
  } else if (tag == tags::kJumpCameraExit) {
    jumpCamExit();
  } else if (tag == tags::kCoin) {
    co_await collect(triggerId, 1);
  } else if (tag == tags::kBigCoin) {
    co_await collect(triggerId, 10);
  } else if (tag == tags::kGiftBox) {
    co_await collect(triggerId, 100);
  }
}

void Car_Manager::lap() {
  GameManager* gm = GameManager::instance;
  vt::SceneObject* start = gm ? gm->StartPosition.get() : nullptr;
  if (!game::freeModeChosen(engine().prefs()) || !start || !temp) return;
  vt::logLine("lap: back to the start line");
  jumpCamHndlz = false;
  engine().time().setTimeScale(1.0f);
  game::carbody::carryOver(gameObject(), start->transform().position(), start->transform().rotation());
  ++laps;
  // The lap ends on the tick the car entered the gate, found by that tick's trigger test.
  if (auto* clock = engine().findObjectOfType<LapClock>())
    if (auto* world = vt::PhysicsWorld::of(engine())) clock->lapAt(world->triggerTick());
}

vt::Routine Car_Manager::collect(uint64_t collectibleId, int worth) {
  vt::Engine& e = engine();
  if (!vt::SoundPlayer::soundOff(e)) {
    if (auto* pickup = gameObject().getComponent<vt::AudioSource>()) {
      // One pickup source on the car, with a sound per kind: a coin, a ten-coin star, a gift.
      pickup->clip = worth >= 100 ? "pickup_gift" : worth >= 10 ? "pickup_star" : "pickup_coin";
      pickup->play();
    }
  }
  if (vt::SceneObject* c = e.objectById(collectibleId)) c->setActive(false);
  game::addCoins(e.prefs(), worth, game::CoinReason::Pickup);
  co_await vt::waitSeconds(kCollectibleRespawnSeconds);
  if (vt::SceneObject* c = e.objectById(collectibleId)) c->setActive(true);
}

bool Car_Manager::currentJump(vt::Vec3& takeOff, vt::Vec3& exit) const {
  if (!jumpCamHndlz || !jumpKnown_) return false;
  takeOff = jumpTakeOff_;
  exit = jumpExit_;
  return true;
}

vt::Routine Car_Manager::jumpCam(vt::Vec3 at) {
  vt::Engine& e = engine();
  vt::logLine("jumping");
  if (fixedJumpCameraLevel()) {
    // Every jump has its own viewpoint: the one beside this jump trigger.
    camtarget = game::track::jumpViewpointNear(e, at);
    if (vt::SceneObject* cam = camtarget.get()) {
      if (vt::SceneObject* fixed = cam->child(0)) fixed->setActive(true);
      e.time().setTimeScale(0.5f);
    }
  } else {
    jumpCamHndlz = true;
    e.time().setTimeScale(0.6f);
    // The side view frames the whole of this jump, which the track knows.
    const auto* route = e.findObjectOfType<game::track::TrackRoute>();
    const auto* jump = route ? route->jumpNear(at) : nullptr;
    jumpKnown_ = jump != nullptr;
    if (jump) {
      jumpTakeOff_ = jump->takeOff;
      jumpExit_ = jump->exit;
    }
  }
  if (game::freeModeChosen(e.prefs())) {
    co_await vt::waitSeconds(2.0);
    jumpCamHndlz = false;
    e.time().setTimeScale(1.0f);
  }
}

void Car_Manager::jumpCamExit() {
  vt::Engine& e = engine();
  if (fixedJumpCameraLevel()) {
    // The viewpoint of the jump being left: the one that was switched on, else the nearest.
    if (!camtarget) camtarget = game::track::jumpViewpointNear(e, gameObject().transform().position());
    if (vt::SceneObject* cam = camtarget.get())
      if (vt::SceneObject* fixed = cam->child(0)) fixed->setActive(false);
  } else {
    jumpCamHndlz = false;
  }
  vt::logLine("JumpCamTrigExit");
  // Restored in both branches, even when no viewpoint was found.
  e.time().setTimeScale(1.0f);
}

vt::Routine Car_Manager::CompleteThings() {
  vt::Engine& e = engine();
  finishReached = true;
  // The clock stops at the finish line: the time the complete page gives is the time up to here,
  // what the HUD showed as the car crossed it.
  if (Timer* clock = Timer::instance) clock->canCount = false;
  GameManager* gm = GameManager::instance;
  if (gm) {
    if (vt::Canvas* c = gm->MainCanvas.get()) c->setEnabled(false);
    vt::SoundPlayer::play(e, gm->completeAudio, false);
    if (vt::SceneObject* fx = gm->FinalEffcts.get())
      if (vt::SceneObject* first = fx->child(0)) first->setActive(true);
    gm->resetbtn.setActive(false);
  }
  game::carbody::stopActiveEngine(engine());
  isAnimate = true;
  if (!target) target = e.findWithTag(tags::kFinalCarPos);
  if (vt::SceneObject* cam = MainCamera.get()) {
    // The chase camera lets go: from here the camera hangs at the finish and watches the car.
    game::carbody::releaseChaseCamera(*cam);
    if (vt::SceneObject* goal = target.get()) cam->setParent(goal, true);
    if (!cam->getComponent<LookAt>()) cam->addComponent<LookAt>();
  }
  game::carbody::zeroVelocity(gameObject());
  co_await vt::waitSeconds(5.0);
  if ((gm = GameManager::instance)) {
    gm->Completepage.setActive(true);
    gm->resetbtn.setActive(false);
  }
}

vt::Routine Car_Manager::FailThings() {
  vt::logLine("triggered");
  if (GameManager* gm = GameManager::instance) gm->resetbtn.setActive(false);
  if (!temp) co_return;
  // Disarmed at once: a falling car passes several fail triggers, and each must not hand over
  // again (a second hand-over would bring the revive page back over the failed page).
  temp = false;
  co_await vt::waitSeconds(1.5);
  GameManager* gm = GameManager::instance;
  // The clock ran out meanwhile: the out-of-time page decides first. Given up there, the failed
  // page has ended the attempt; granted more time, the fall is handed over now.
  while (gm && gm->OutOfTimePage.activeSelf()) {
    co_await vt::nextFrame();
    gm = GameManager::instance;
  }
  if (gm && !gm->failpage.activeSelf()) {
    if (anySavePoint()) {
      gm->WatchVid_Page.setActive(true);
    } else {
      vt::logLine("triggered");
      gm->failpage.setActive(true);
    }
  }
  game::carbody::stopActiveEngine(engine());
}
