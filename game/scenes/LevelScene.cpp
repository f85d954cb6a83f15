#include "game/scenes/LevelScene.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/scene/scene_visuals.h"
#include "engine/ui/widgets.h"
#include "engine/vehicle/driving_camera.h"
#include "engine/vehicle/touch_controls.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_dynamics.h"
#include "game/level/AttemptWatch.h"
#include "game/level/AutoDrive.h"
#include "game/content/CarCatalog.h"
#include "game/content/CarLook.h"
#include "game/level/CarWheels.h"
#include "game/level/Car_Manager.h"
#include "game/level/GameManager.h"
#include "game/level/Moving_Star.h"
#include "game/level/Self_Destroy.h"
#include "game/level/Set_Tween.h"
#include "game/level/SoundPlayer.h"
#include "game/level/Timer.h"
#include "game/level/introCam.h"
#include "game/level/rotate_.h"
#include "game/content/LevelContent.h"
#include "game/content/track/TrackBuilder.h"
#include "game/state/StaticDataHandler.h"

namespace game {

namespace {

vt::SceneObject& uiObject(vt::Engine& e, const std::string& name, vt::SceneObject& parent) {
  vt::SceneObject& o = e.createObject(name, &parent);
  o.addComponent<vt::RectTransform>();
  return o;
}

vt::Text& label(vt::Engine& e, const std::string& name, vt::SceneObject& parent, const std::string& text,
                vt::Vec3 anchor, vt::Vec3 offset, vt::Vec3 size, float fontSize = 32) {
  vt::SceneObject& o = uiObject(e, name, parent);
  o.getComponent<vt::RectTransform>()->place(anchor, offset, size);
  auto& t = o.addComponent<vt::Text>();
  t.text = text;
  t.fontSize = fontSize;
  return t;
}

vt::Button& button(vt::Engine& e, const std::string& name, vt::SceneObject& parent, const std::string& text,
                   vt::Vec3 anchor, vt::Vec3 offset, vt::Vec3 size = {220, 70, 0}) {
  vt::SceneObject& o = uiObject(e, name, parent);
  o.getComponent<vt::RectTransform>()->place(anchor, offset, size);
  o.addComponent<vt::Image>().color = {0.15f, 0.45f, 0.85f, 1};
  auto& b = o.addComponent<vt::Button>();
  label(e, "Label", o, text, {0.5f, 0.5f, 0}, {}, size, 28);
  return b;
}

// A full-screen page with a dim backdrop and a title, hidden until the game shows it.
vt::SceneObject& page(vt::Engine& e, const std::string& name, vt::SceneObject& canvas, const std::string& title) {
  vt::SceneObject& p = uiObject(e, name, canvas);
  p.getComponent<vt::RectTransform>()->stretch();
  p.addComponent<vt::Image>().color = {0, 0, 0, 0.6f};
  label(e, "Title", p, title, {0.5f, 0.7f, 0}, {}, {900, 90, 0}, 54);
  p.setActive(false);
  return p;
}

std::vector<vt::SkyMaterial> skies() {
  auto sky = [](const char* name, vt::Color zenith, vt::Color horizon) {
    vt::SkyMaterial m;
    m.name = name;
    m.zenith = zenith;
    m.horizon = horizon;
    return m;
  };
  return {sky("Day", {0.30f, 0.55f, 0.92f, 1}, {0.78f, 0.88f, 0.98f, 1}),
          sky("Afternoon", {0.36f, 0.58f, 0.86f, 1}, {0.95f, 0.86f, 0.70f, 1}),
          sky("Sunset", {0.35f, 0.30f, 0.60f, 1}, {0.98f, 0.55f, 0.30f, 1}),
          sky("Overcast", {0.55f, 0.58f, 0.62f, 1}, {0.78f, 0.80f, 0.82f, 1}),
          sky("Night", {0.03f, 0.05f, 0.15f, 1}, {0.15f, 0.18f, 0.32f, 1}),
          sky("Dawn", {0.40f, 0.50f, 0.75f, 1}, {0.98f, 0.75f, 0.65f, 1})};
}

}  // namespace

void buildLevelScene(vt::Engine& e, std::string_view sceneName) {
  StaticDataHandler& state = StaticDataHandler::instance();
  const LevelContent& content = levelContent();
  bool freeMode = e.prefs().getInt(ProgressKeys::kFreemode, 0) == 1;

  // Cameras: the driving camera, the stand-by view while the level loads, the intro flight.
  vt::SceneObject& mainCamera = e.createObject("Main Camera");
  mainCamera.setTag("MainCamera");
  mainCamera.addComponent<vt::Camera>().depth = 0;
  // The chase camera swings to the side view while the car's jump camera flag is up.
  mainCamera.addComponent<vt::DrivingCamera>().jumpFlag = [] {
    return Car_Manager::instance && Car_Manager::instance->jumpCamHndlz;
  };
  mainCamera.transform().setPosition(track::kTrackStart + vt::Vec3{0, 4, -6});
  vt::SceneObject& dummyCam = e.createObject("DummyCam");
  dummyCam.addComponent<vt::Camera>().depth = 1;
  dummyCam.transform().setPosition(track::kTrackStart + vt::Vec3{8, 6, -12});
  dummyCam.transform().lookAt(track::kTrackStart);
  vt::SceneObject& introView2 = e.createObject("IntroCamView2");
  introView2.transform().setPosition(track::kTrackStart + vt::Vec3{-6, 3, -8});
  introView2.transform().lookAt(track::kTrackStart + vt::Vec3{0, 1, 4});
  vt::SceneObject& intro = e.createObject("IntroCam");
  intro.addComponent<vt::Camera>().depth = 2;
  intro.transform().setPosition(track::kTrackStart + vt::Vec3{0, 15, 40});
  intro.transform().lookAt(track::kTrackStart);
  auto& introBehaviour = intro.addComponent<introCam>();
  introBehaviour.cam2 = introView2;
  introBehaviour.cam = mainCamera;
  introBehaviour.dummycam = dummyCam;
  intro.setActive(false);

  e.createObject("EventSystem").addComponent<vt::EventSystem>();

  vt::SceneObject& startPosition = e.createObject("StartPosition");
  startPosition.transform().setPosition(track::kTrackStart + vt::Vec3{0, 1.0f, 4});

  // The pickup effect every car shows; it switches itself off.
  vt::SceneObject& collecting = e.createObject("CollectingEffect");
  collecting.addComponent<Self_Destroy>().time = 1.0f;
  collecting.addComponent<SoundSource>().clip = "pickup_fx";
  collecting.setActive(false);

  // The cars, inactive; AllCars[i] is car number i + 1 (see docs/levels.md). Each is a real
  // car: a vehicle controller with that car's data, its body and four wheels to draw.
  const CarCatalog& catalog = carCatalog();
  vt::SceneObject& carsRoot = e.createObject("Cars");
  std::vector<vt::ObjectRef> cars;
  for (int i = 0; i < kCarCount; ++i) {
    vt::SceneObject& car = e.createObject("Car" + std::to_string(i + 1), &carsRoot);
    car.setTag("Player");
    car.transform().setPositionAndRotation(startPosition.transform().position(), {});
    vt::CarModel model = catalog.ok() ? catalog.cars[std::min<size_t>(i, catalog.cars.size() - 1)] : vt::CarModel{};
    buildCarLook(e, car, model);
    if (catalog.ok()) car.addComponent<vt::VehicleController>().model = model;
    car.addComponent<SoundSource>().clip = "pickup";
    e.createObject("All Audio Sources", &car).addComponent<SoundSource>().clip = "engine";
    e.createObject("Exhaust Flame AudioSource", &car).addComponent<SoundSource>().clip = "exhaust";
    auto& manager = car.addComponent<Car_Manager>();
    manager.Collecting_Effect = collecting;
    car.setActive(false);
    cars.push_back(car);
  }

  // The star effects.
  vt::SceneObject& movingStar = e.createObject("MovingStar");
  movingStar.addComponent<Moving_Star>();
  movingStar.addComponent<rotate_>().speed = 6;
  movingStar.setActive(false);
  vt::SceneObject& starEffect = e.createObject("starEffe");
  starEffect.addComponent<Self_Destroy>().time = 1.5f;
  starEffect.setActive(false);

  // The interface shown while driving: controls, clock, stars, reset and pause.
  vt::SceneObject& hud = e.createObject("MainCanvas");
  auto& hudCanvas = hud.addComponent<vt::Canvas>();
  hud.addComponent<vt::RectTransform>().stretch();
  vt::SceneObject& controls = uiObject(e, "Controls_UI", hud);
  controls.getComponent<vt::RectTransform>()->stretch();
  // The touch controls draw and take their own zones (pedals, arrows or wheel, and the steering
  // switch at the top centre), so the clock sits at the top left beside the star count.
  controls.addComponent<vt::TouchDrivingControls>();
  vt::Text& timerText = label(e, "Timer", hud, "", {0, 1, 0}, {330, -50, 0}, {240, 70, 0}, 44);
  vt::Text& starCount = label(e, "Star_Count", hud, "0", {0, 1, 0}, {120, -50, 0}, {160, 70, 0}, 40);
  vt::Button& reset = button(e, "resetbtn", hud, "Reset", {1, 1, 0}, {-140, -50, 0}, {180, 70, 0});
  vt::Button& pause = button(e, "pausebtn", hud, "Pause", {1, 1, 0}, {-340, -50, 0}, {180, 70, 0});

  // The countdown: element 4 is the holder, shown from the start and hidden at the end.
  vt::SceneObject& countHolder = uiObject(e, "Countdown", hud);
  countHolder.getComponent<vt::RectTransform>()->stretch();
  std::vector<vt::ObjectRef> countdown;
  for (const char* text : {"3", "2", "1", "GO!"}) {
    vt::Text& t = label(e, std::string("Count_") + text, countHolder, text, {0.5f, 0.5f, 0}, {}, {400, 200, 0}, 140);
    t.gameObject().setActive(false);
    countdown.push_back(t.gameObject());
  }
  countdown.push_back(countHolder);

  // The pages over the level; their own behaviours arrive with the pages.
  vt::SceneObject& pagesRoot = e.createObject("Canvas");
  pagesRoot.addComponent<vt::Canvas>().sortOrder = 10;
  pagesRoot.addComponent<vt::RectTransform>().stretch();
  vt::SceneObject& completePage = page(e, "Completepage", pagesRoot, "Level complete!");
  completePage.addComponent<Set_Tween>();
  vt::SceneObject& helpPage = page(e, "helpPage", pagesRoot, "Drive to the finish before the clock runs out");
  vt::SceneObject& failPage = page(e, "failpage", pagesRoot, "Level failed");
  vt::SceneObject& rewardPage = page(e, "Reward_Page", pagesRoot, "Bonus coins?");
  vt::SceneObject& revivePage = page(e, "WatchVid_Page", pagesRoot, "Revive?");
  vt::SceneObject& pausePage = page(e, "pausePage", pagesRoot, "Paused");
  vt::SceneObject& outOfTime = page(e, "OutOfTimePage", pagesRoot, "Out of time");
  vt::SceneObject& loading = page(e, "LoadingPage_", pagesRoot, "Loading...");
  loading.getComponent<vt::Image>()->color = {0.05f, 0.05f, 0.08f, 1};
  loading.setActive(true);

  // The controller.
  vt::SceneObject& manager = e.createObject("GameManager");
  auto& gm = manager.addComponent<GameManager>();
  // The menu's garage opens "Level_" + N with a car number 1..15; every other way in passes
  // the showroom's 0-based index.
  gm.carNumberBase = sceneName.starts_with("Level_") && sceneName != "Level_FreeMode" ? 1 : 0;
  gm.AllCars = cars;
  gm.Skies = skies();
  gm.Completepage = completePage;
  gm.helpPage = helpPage;
  gm.failpage = failPage;
  gm.Reward_Page = rewardPage;
  gm.Controls_UI = controls;
  gm.WatchVid_Page = revivePage;
  gm.pausePage = pausePage;
  gm.MovingStar = movingStar;
  gm.starEffe = starEffect;
  gm.OutOfTimePage = outOfTime;
  gm.LoadingPage_ = loading;
  gm.introcam = intro;
  gm.MainCanvas = hudCanvas;
  gm.Star_Count = starCount;
  gm.StartPosition = startPosition;
  gm.resetbtn = reset.gameObject();
  if (content.freeTrack) gm.LevelPrefab = track::trackPrefab(*content.freeTrack);
  gm.countdownImages = countdown;
  gm.touchControls = controls;
  if (!catalog.ok()) gm.carDataProblem = catalog.error;
  // The watch looks before the autopilot acts in each frame, so it sees the help page it presses.
  manager.addComponent<AttemptWatch>();
  manager.addComponent<AutoDrive>();
  reset.onClickCall(gm, "ResettingBtn");
  pause.onClickCall(gm, "PauseBtn");
  button(e, "HelpBtn", helpPage, "Play", {0.5f, 0.3f, 0}, {}).onClickCall(gm, "HelpClick");
  button(e, "WatchVidBtn", rewardPage, "Watch", {0.5f, 0.3f, 0}, {-150, 0, 0}).onClickCall(gm, "Reward_WatchVid");
  button(e, "NoThanksBtn", rewardPage, "No thanks", {0.5f, 0.3f, 0}, {150, 0, 0}).onClickCall(gm, "Reward_Nothanks");
  // The sky follows the level as soon as the level starts.
  gm.invoke("Skies_Control", 0);

  // The clock: held until the countdown ends; free mode has no clock at all.
  vt::SceneObject& clock = e.createObject("Timer");
  auto& timer = clock.addComponent<Timer>();
  timer.LevelTime = content.levelTime(state.SelectedLevel);
  timer.runningTimer = timer.LevelTime;
  timer.timerText = timerText;
  timer.canCount = false;
  if (freeMode) {
    timerText.gameObject().setActive(false);
    hudCanvas.setEnabled(true);
  } else {
    timerText.text = Timer::clockText(timer.LevelTime);
    hudCanvas.setEnabled(false);
  }
}

void registerLevelScene(vt::Engine& engine) {
  registerLevelTemplates(engine, levelContent());
  auto add = [&](std::string name) {
    engine.scenes().registerScene(name, [name](vt::Engine& e) { buildLevelScene(e, name); });
  };
  for (const char* name : kLevelSceneNames) add(name);
  for (int k = 1; k <= kCareerLevels; ++k) add("Level_" + std::to_string(k));
}

}  // namespace game
