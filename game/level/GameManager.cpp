/*
 * Drives a level attempt as a chain of delayed steps. start resets shared state and schedules by
 * name: the track at 1 s, the car at 1.75 s, the respawn points at 2 s and, in career mode without
 * the help page, the countdown at 2.8 s. The steps fill references that later code reads, such as
 * Car and the respawn points a reset needs, so the delays must keep this order. The countdown
 * coroutine ends the chain by enabling the main canvas and letting the Timer count.
 */
#include "game/level/GameManager.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/scene/engine.h"
#include "engine/ui/widgets.h"
#include "engine/controls/touch_controls.h"
#include "game/level/CarBody.h"
#include "game/level/Car_Manager.h"
#include "engine/audio/sound_player.h"
#include "game/level/Timer.h"
#include "game/level/introCam.h"
#include "game/services/FirebaseManager.h"
#include "game/state/CarChoice.h"
#include "game/state/StaticDataHandler.h"
#include "game/state/PlayMode.h"
#include "game/content/track/TrackTags.h"

// Static, so the count outlives the scene and start has to zero it for each attempt.
int GameManager::StarCount = 0;
GameManager* GameManager::instance = nullptr;

namespace {


std::string levelValue() { return "Level_" + std::to_string(StaticDataHandler::instance().SelectedLevel); }

}  // namespace

void GameManager::bind(vt::Bindings<GameManager>& b) {
  // invoke and startRoutine pass these names as strings, so renaming a step means changing it here
  // and at the call. CountDown is not listed because countDownHndl hands its coroutine straight to
  // startRoutine.
  b.method("HelpClick", &GameManager::HelpClick)
      .method("PauseBtn", &GameManager::PauseBtn)
      .method("ResettingBtn", &GameManager::ResettingBtn)
      .method("Resetting_Car", &GameManager::Resetting_Car)
      .method("Home", &GameManager::Home)
      .method("StopAudio", &GameManager::StopAudio)
      .method("Reward_WatchVid", &GameManager::Reward_WatchVid)
      .method("Reward_Nothanks", &GameManager::Reward_Nothanks)
      .method("ComplteFun_Hndl", &GameManager::ComplteFun_Hndl)
      .method("Starthings", &GameManager::Starthings)
      .method("Skies_Control", &GameManager::Skies_Control)
      .method("countDownHndl", &GameManager::countDownHndl)
      .method("dumcam", &GameManager::dumcam)
      .method("LevelsHandl", &GameManager::LevelsHandl)
      .method("CarsHandl", &GameManager::CarsHandl)
      .method("Getting_RespawnPoints", &GameManager::Getting_RespawnPoints)
      .method("EnableEventSystem", &GameManager::EnableEventSystem)
      .routine("starControlling", &GameManager::starControlling)
      .field("AllCars", &GameManager::AllCars)
      .field("Skies", &GameManager::Skies)
      .field("Completepage", &GameManager::Completepage)
      .field("helpPage", &GameManager::helpPage)
      .field("failpage", &GameManager::failpage)
      .field("Reward_Page", &GameManager::Reward_Page)
      .field("Controls_UI", &GameManager::Controls_UI)
      .field("WatchVid_Page", &GameManager::WatchVid_Page)
      .field("pausePage", &GameManager::pausePage)
      .field("MovingStar", &GameManager::MovingStar)
      .field("starEffe", &GameManager::starEffe)
      .field("OutOfTimePage", &GameManager::OutOfTimePage)
      .field("LoadingPage_", &GameManager::LoadingPage_)
      .field("introcam", &GameManager::introcam)
      .field("MainCanvas", &GameManager::MainCanvas)
      .field("Star_Count", &GameManager::Star_Count)
      .field("StartPosition", &GameManager::StartPosition)
      .field("resetbtn", &GameManager::resetbtn)
      .field("completeAudio", &GameManager::completeAudio)
      .field("countdownImages", &GameManager::countdownImages)
      .field("touchControls", &GameManager::touchControls);
}

void GameManager::awake() {
  // Published before any start runs, so the car and the clock find the controller in theirs.
  instance = this;
}

void GameManager::onEnable() {
  if (!eventSystem) eventSystem = engine().findObjectOfType<vt::EventSystem>(true);
}

// Clears the pointer only while it is still this object's, so destroying an old controller cannot
// wipe one that a newer awake has published.
void GameManager::onDestroy() {
  if (instance == this) instance = nullptr;
}

void GameManager::start() {
  vt::Engine& e = engine();
  StaticDataHandler& state = StaticDataHandler::instance();
  StarCount = 0;
  // Every attempt starts at full speed: a load that was asked for in the middle of a jump (the
  // pause page's retry, whose load is held back while the jump camera keeps slowing the game)
  // must not carry the slow motion into the new attempt.
  e.time().setTimeScale(1);
  // The help page tells how a career level is won (the finish before the clock runs out); free
  // mode has neither, so a first run there keeps the page for the first career level.
  if (e.prefs().getString(ProgressKeys::kIsFirst, "true") == "true" && state.SelectedLevel == 1 && !game::freeModeChosen(e.prefs())) {
    helpPage.setActive(true);
    // Stored as soon as the page is shown, so leaving the level with the page open still uses up
    // the first run. No countdown is scheduled on this path; HelpClick starts it.
    e.prefs().setString(ProgressKeys::kIsFirst, "false");
  } else {
    helpPage.setActive(false);
    if (!game::freeModeChosen(e.prefs())) {
      invoke("countDownHndl", 2.8);
      invoke("dumcam", 3.2);
    }
  }
  // Copied now and used by CarsHandl 1.75 s later: a change of SelectedCar in between does not
  // reach this attempt.
  carNum = state.SelectedCar;
  invoke("LevelsHandl", 1.0);
  invoke("CarsHandl", 1.75);
  invoke("Getting_RespawnPoints", 2.0);
  game::carbody::setPhysicsStepping(e, true);
  applyControlsFlag();
  e.app().setKeepScreenOn(true);
  e.analytics().logEvent("level_start", {{vt::Analytics::kParameterLevel, levelValue()}});
}

// In career mode this starts the two steps that start left out for the help page, with the same
// 0.4 s between them as its 2.8 and 3.2 s.
void GameManager::HelpClick() {
  helpPage.setActive(false);
  if (!game::freeModeChosen(engine().prefs())) {
    invoke("countDownHndl", 0);
    invoke("dumcam", 0.4);
  }
}

void GameManager::PauseBtn() {
  game::carbody::stopActiveEngine(engine());
  if (vt::SceneObject* car = Car.get()) game::carbody::stopDead(*car);
  pausePage.setActive(true);
}

// Input is switched off for a second after the reset, so repeated presses cannot place the car
// again at once. The time scale goes back to 1 because a reset in mid-jump would otherwise keep
// the slow motion.
void GameManager::ResettingBtn() {
  Resetting_Car();
  if (vt::EventSystem* es = eventSystem.get()) es->setEnabled(false);
  invoke("EnableEventSystem", 1.0);
  if (Car_Manager::instance) Car_Manager::instance->jumpCamHndlz = false;
  engine().time().setTimeScale(1.0f);
}

vt::ObjectRef GameManager::respawnPoint(int k) const {
  switch (k) {
    case 1: return FirstRespawnpoint;
    case 2: return SecondRespawnpoint;
    case 3: return ThirdRespawnpoint;
    case 4: return FourthRespawnpoint;
    case 5: return FifthRespawnPoint;
    case 6: return sixthRespawnpoint;
    case 7: return seventhRespawnpoint;
    default: return {};
  }
}

// Picks the place by progress: the last save point if there is one, else the car's own spot in
// free mode or the start position in a career level. If the chosen object is missing, the car
// stays where it is and a line is logged.
void GameManager::Resetting_Car() {
  Car_Manager* cm = Car_Manager::instance;
  if (cm) cm->jumpCamHndlz = false;
  vt::SceneObject* car = Car.get();
  if (!car || !game::carbody::hasController(*car)) return;
  // Zero stands for no save point yet, and also for no Car_Manager.
  int k = cm ? cm->lastSavePoint() : 0;
  if (k != 0) {
    vt::SceneObject* point = respawnPoint(k).get();
    if (!point) {
      vt::logLine("reset: respawn point " + std::to_string(k) + " is missing");
      return;
    }
    vt::logLine("reset");
    game::carbody::place(*car, point->transform().position(), point->transform().rotation());
  } else if (game::freeModeChosen(engine().prefs())) {
    vt::Transform& t = car->transform();
    // Free mode lifts the car 5 units above where it stands, so it drops back near the same place.
    vt::Vec3 position = t.position() + vt::Vec3{0, 5, 0};
    vt::Quat rotation = t.rotation();
    float roll = rotation.euler().z;
    // The band covers a car tipped more than 60 degrees either way. A roll of 170 is inside it, so
    // pitch and roll are zeroed and the heading kept; 330, which is 30 degrees the other way, is
    // left as it is.
    if (roll > 60 && roll < 300) rotation = vt::Quat::fromEuler({0, rotation.euler().y, 0});
    game::carbody::place(*car, position, rotation);
  } else {
    vt::SceneObject* start = StartPosition.get();
    if (!start) {
      vt::logLine("reset: no start position");
      return;
    }
    vt::logLine("reset");
    game::carbody::place(*car, start->transform().position(), start->transform().rotation());
  }
}

void GameManager::Home() { engine().scenes().loadScene("Menu"); }

void GameManager::StopAudio() { vt::SoundPlayer::stopMusic(engine()); }

void GameManager::Reward_WatchVid() {
  Reward_Page.setActive(false);
  Completepage.setActive(true);
}

void GameManager::Reward_Nothanks() {
  Reward_Page.setActive(false);
  Completepage.setActive(true);
}

// Depends on LevelsHandl having found the tagged effects; without them it does nothing.
void GameManager::ComplteFun_Hndl() {
  if (vt::SceneObject* fx = FinalEffcts.get()) {
    fx->setActive(true);
    if (vt::SceneObject* first = fx->child(0)) first->setActive(true);
  }
}

void GameManager::Starthings() { startRoutine("starControlling"); }

vt::Routine GameManager::starControlling() {
  co_await vt::waitSeconds(1.6);
  starEffe.setActive(true);
}

int GameManager::skyIndexForLevel(int level) {
  // Element 0 is a filler so that the level indexes the table directly. The cycle of six skies
  // slips at level 13, which repeats sky 5 of level 12, so level 14 gets sky 0 and a plain
  // remainder of the level would not match.
  static constexpr int kSkyOfLevel[21] = {-1, 0, 1, 2, 3, 4, 5, 0, 1, 2, 3,
                                          4, 5, 5, 0, 1, 2, 3, 4, 5, 0};
  return level >= 1 && level <= 20 ? kSkyOfLevel[level] : -1;
}

void GameManager::Skies_Control() {
  vt::logLine("reached");
  int level = StaticDataHandler::instance().SelectedLevel;
  int index = skyIndexForLevel(level);
  if (index < 0) return;
  vt::RenderSettings* settings = engine().service<vt::RenderSettings>();
  if (!settings || index >= static_cast<int>(Skies.size())) {
    vt::logLine("sky " + std::to_string(index) + " is missing");
    return;
  }
  settings->skybox = Skies[index];
  // The fog and the light take the horizon's colour: far scenery melts into the sky, and a
  // sunset or a night sky tints and dims the world under it.
  const vt::Color h = Skies[index].horizon;
  settings->fogColor = h;
  // Blending toward white keeps a dark horizon from blacking out the scene: a channel of 0.2 gives
  // 0.6 for the sun and 0.68 for the ambient light.
  settings->sunColor = {0.5f + 0.5f * h.r, 0.5f + 0.5f * h.g, 0.5f + 0.5f * h.b, 1};
  settings->ambientLight = {0.6f + 0.4f * h.r, 0.6f + 0.4f * h.g, 0.6f + 0.4f * h.b, 1};
  if (level == 5) settings->ambientIntensity = 0.9f;
}

void GameManager::countDownHndl() {
  vt::logLine("after star count down");
  startRoutine(CountDown(1.25), "CountDown");
}

void GameManager::dumcam() { introcam.setActive(true); }

void GameManager::LevelsHandl() {
  vt::Engine& e = engine();
  int level = StaticDataHandler::instance().SelectedLevel;
  vt::logLine("levels selected");
  vt::logLine("selected level " + std::to_string(level));
  if (game::freeModeChosen(e.prefs())) {
    if (LevelPrefab) {
      e.resources().instantiate(LevelPrefab, {}, {});
    } else {
      vt::logLine("the free-mode track is missing");
    }
  } else {
    std::string name = "level" + std::to_string(level) + "_";
    // Without a track the effects search below is skipped and FinalEffcts stays empty.
    if (!e.resources().instantiate(name, {}, {})) {
      vt::logLine("level resource " + name + " is missing: no track built");
      return;
    }
  }
  FinalEffcts = e.findWithTag(game::tags::kFinalEffects);
}

void GameManager::applyControlsFlag() {
  vt::SceneObject* o = touchControls.get();
  auto* controls = o ? o->getComponent<vt::TouchDrivingControls>() : nullptr;
  if (!controls || !FirebaseManager::instance) return;
  // Empty until the remote settings (fetched now or kept from the last run) can be read: the
  // layout stays as it is, and the next call tries again.
  const std::string flag = FirebaseManager::instance->GetFirebaseValue("controlsflag");
  if (flag.empty()) return;
  static constexpr const char* kKnown[] = {"arrows", "tilt", "steer_left", "steer_right"};
  if (std::find(std::begin(kKnown), std::end(kKnown), flag) == std::end(kKnown)) {
    if (flag != refusedControlsFlag_)
      vt::logLine("controlsflag \"" + flag + "\" is not a known layout: keeping the default");
    refusedControlsFlag_ = flag;
    // Set explicitly, so an unknown value also replaces a layout that an earlier call applied.
    controls->controlsFlag = vt::TouchDrivingControls::kDefaultControlsFlag;
    return;
  }
  controls->controlsFlag = flag;
}

void GameManager::CarsHandl() {
  vt::logLine("got the cars");
  // Returning here leaves Car empty and the loading page up, with its title as the message.
  if (!carDataProblem.empty()) {
    vt::logLine("the level cannot start: " + carDataProblem);
    if (vt::SceneObject* title = LoadingPage_.get() ? LoadingPage_.get()->findByPath("Title") : nullptr)
      if (auto* text = title->getComponent<vt::Text>()) text->setKey("level.car_data_damaged");
    return;
  }
  int count = static_cast<int>(AllCars.size());
  int index = CarChoice::listIndex(carNum, count);
  if (index < 0 || !AllCars[index]) {
    vt::logLine("no car at index " + std::to_string(carNum) + ": using the first car");
    index = 0;
  }
  // The check matters after the fallback: with an empty list index is 0 and count is 0, so nothing
  // is activated.
  if (index < count) AllCars[index].setActive(true);
  // Searched after the activation above, so that the chosen car is already active when the tag is
  // looked up.
  Car = engine().findWithTag(game::tags::kPlayer);
  LoadingPage_.setActive(false);
  applyControlsFlag();
  // Free mode has no countdown and so no intro flight: the chase camera takes the car at once.
  if (game::freeModeChosen(engine().prefs()))
    if (vt::SceneObject* intro = introcam.get())
      if (auto* flight = intro->getComponent<introCam>()) flight->camz();
  game::carbody::snapChaseCamera(engine());
}

void GameManager::Getting_RespawnPoints() {
  vt::logLine("respawan points selected");
  // The order must match respawnPoint: element 2 is ThirdRespawnpoint, takes respawn tag 3 and is
  // returned for k = 3. A tag the track lacks leaves its field empty, which Resetting_Car checks.
  vt::ObjectRef* fields[] = {&FirstRespawnpoint, &SecondRespawnpoint, &ThirdRespawnpoint,
                               &FourthRespawnpoint, &FifthRespawnPoint,  &sixthRespawnpoint,
                               &seventhRespawnpoint};
  for (int k = 0; k < 7; ++k) *fields[k] = engine().findWithTag(game::tags::respawn(k + 1));
}

void GameManager::EnableEventSystem() {
  if (vt::EventSystem* es = eventSystem.get()) es->setEnabled(true);
}

// With a wait of 1.25 s the images come on at 1.25, 2.5, 3.75 and 5 s, and the clock is released
// at 6 s. The size checks let a shorter image list run with the same timing.
vt::Routine GameManager::CountDown(double waitTime) {
  co_await vt::waitSeconds(waitTime);
  for (size_t i = 0; i < 3; ++i) {
    if (i < countdownImages.size()) countdownImages[i].setActive(true);
    co_await vt::waitSeconds(waitTime);
  }
  if (countdownImages.size() > 3) countdownImages[3].setActive(true);
  co_await vt::waitSeconds(1.0);
  if (countdownImages.size() > 4) countdownImages[4].setActive(false);
  // Applied before the canvas is enabled, so the layout is already chosen when the canvas appears.
  applyControlsFlag();
  if (vt::Canvas* c = MainCanvas.get()) c->setEnabled(true);
  if (Timer::instance) Timer::instance->canCount = true;
}
