#pragma once
// Runs one attempt at a level: builds the track (a career template or the free-mode track),
// activates the chosen car, collects the respawn points, shows the first-run help page or runs
// the start countdown, and releases the level clock at its end. During play it owns the reset
// and pause buttons and the references to the in-level pages the car, the clock and the pages
// show and hide.
#include <array>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/core/math.h"
#include "engine/scene/resources.h"
#include "engine/scene/object_ref.h"

namespace vt {
class Canvas;
class EventSystem;
class Text;
}  // namespace vt
#include "engine/visuals/scene_visuals.h"

class GameManager : public vt::Behaviour {
  VT_BEHAVIOUR(GameManager)

 public:
  vt::BehaviourRef<vt::EventSystem> eventSystem;
  std::vector<vt::ObjectRef> AllCars;
  int carNum = 0;
  std::vector<vt::SkyMaterial> Skies;
  vt::ObjectRef FirstRespawnpoint, SecondRespawnpoint, ThirdRespawnpoint, FourthRespawnpoint,
      FifthRespawnPoint, sixthRespawnpoint, seventhRespawnpoint;
  vt::ObjectRef Completepage;
  vt::ObjectRef helpPage;
  vt::ObjectRef failpage;
  vt::ObjectRef Reward_Page;
  vt::ObjectRef Controls_UI;
  vt::ObjectRef WatchVid_Page;
  vt::ObjectRef pausePage;
  vt::ObjectRef MovingStar;
  vt::ObjectRef starEffe;
  vt::ObjectRef OutOfTimePage;
  vt::ObjectRef LoadingPage_;
  vt::ObjectRef introcam;
  vt::BehaviourRef<vt::Canvas> MainCanvas;
  vt::BehaviourRef<vt::Text> Star_Count;
  vt::ObjectRef Car;
  static int StarCount;
  static GameManager* instance;
  vt::ObjectRef FinalEffcts;
  vt::ObjectRef StartPosition;
  vt::ObjectRef resetbtn;
  vt::Prefab LevelPrefab;
  std::string completeAudio = "complete";
  std::vector<vt::ObjectRef> countdownImages;
  // Set by the scene when the cars' data could not be used: no car is put on the track and the
  // loading page says why, so a level never starts with a broken car.
  std::string carDataProblem;
  // The touch controls, which take the remote "controlsflag" once the car is on the track and
  // again when they are shown at the end of the countdown.
  vt::ObjectRef touchControls;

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
  // Copies the remote "controlsflag" into the touch controls; an unknown value keeps the
  // default layout, with one log line.
  void applyControlsFlag();

  vt::Routine CountDown(double waitTime);
  vt::Routine starControlling();

  // Respawn point k (1 to 7), or an empty reference.
  vt::ObjectRef respawnPoint(int k) const;
  // The sky element for a level 1 to 20, or -1 outside that range.
  static int skyIndexForLevel(int level);

  void awake() override;
  void onEnable() override;
  void start() override;
  void onDestroy() override;

 private:
  std::string refusedControlsFlag_;  // the unknown value already logged
};
