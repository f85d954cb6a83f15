#pragma once
// Runs one attempt at a level: builds the track (a career template or the free-mode track),
// activates the chosen car, collects the respawn points, shows the first-run help page or runs
// the start countdown, and releases the level clock at its end. During play it owns the reset
// and pause buttons and the references to the in-level pages the car, the clock and the pages
// show and hide.
#include <array>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/resources.h"
#include "game/level/ObjectRef.h"

namespace vt {
class Canvas;
class EventSystem;
class Text;
}  // namespace vt
#include "engine/ui/scene_visuals.h"

class GameManager : public vt::Behaviour {
  VT_BEHAVIOUR(GameManager)

 public:
  game::BehaviourRef<vt::EventSystem> eventSystem;
  std::vector<game::ObjectRef> AllCars;
  int carNum = 0;
  // Where SelectedCar counts from: 0 when it is a showroom index (AllCars[i] is car i + 1), 1
  // when the scene was opened from the menu's garage, which stores the car number. The level
  // scene sets it from the name it was loaded under (see docs/levels.md).
  int carNumberBase = 0;
  std::vector<vt::SkyMaterial> Skies;
  game::ObjectRef FirstRespawnpoint, SecondRespawnpoint, ThirdRespawnpoint, FourthRespawnpoint,
      FifthRespawnPoint, sixthRespawnpoint, seventhRespawnpoint;
  game::ObjectRef Completepage;
  game::ObjectRef helpPage;
  game::ObjectRef failpage;
  game::ObjectRef Reward_Page;
  game::ObjectRef Controls_UI;
  game::ObjectRef WatchVid_Page;
  game::ObjectRef pausePage;
  game::ObjectRef MovingStar;
  game::ObjectRef starEffe;
  game::ObjectRef OutOfTimePage;
  game::ObjectRef LoadingPage_;
  game::ObjectRef introcam;
  game::BehaviourRef<vt::Canvas> MainCanvas;
  game::BehaviourRef<vt::Text> Star_Count;
  game::ObjectRef Car;
  static int StarCount;
  static GameManager* instance;
  game::ObjectRef FinalEffcts;
  game::ObjectRef StartPosition;
  game::ObjectRef resetbtn;
  vt::Prefab LevelPrefab;
  std::string completeAudio = "complete";
  std::vector<game::ObjectRef> countdownImages;
  // Set by the scene when the cars' data could not be used: no car is put on the track and the
  // loading page says why, so a level never starts with a broken car.
  std::string carDataProblem;
  // The touch controls, which take the remote "controlsflag" when the level starts.
  game::ObjectRef touchControls;

  static void bind(vt::Bindings<GameManager>& b);

  // Buttons.
  void HelpClick();
  void PauseBtn();
  void ResettingBtn();
  void Resetting_Car();
  void Home();
  void StopAudio();
  void Reward_WatchVid();
  void Reward_Nothanks();
  void ComplteFun_Hndl();
  void Starthings();
  void Skies_Control();

  // Steps run by timed invocation.
  void countDownHndl();
  void dumcam();
  void LevelsHandl();
  void CarsHandl();
  void Getting_RespawnPoints();
  void EnableEventSystem();
  // Copies the remote "controlsflag" into the touch controls.
  void applyControlsFlag();

  vt::Routine CountDown(double waitTime);
  vt::Routine starControlling();

  // Respawn point k (1 to 7), or an empty reference.
  game::ObjectRef respawnPoint(int k) const;
  // The sky element for a level 1 to 20, or -1 outside that range.
  static int skyIndexForLevel(int level);

  void awake() override;
  void onEnable() override;
  void start() override;
  void onDestroy() override;
};
