#pragma once
// Sits on every selectable car; the active car's instance turns contacts with the track's tagged
// triggers into game events: save points, the finish glide, failures, stars and coins, shields,
// breakable glass and the slow-motion jump camera. It remembers the last save point reached,
// which the reset and the revive put the car back on.
#include <cstdint>

#include "engine/scene/behaviour.h"
#include "engine/core/math.h"
#include "engine/scene/object_ref.h"

class Car_Manager : public vt::Behaviour {
  VT_BEHAVIOUR(Car_Manager)

 public:
  bool Savepoint_Checked1 = false, Savepoint_Checked2 = false, Savepoint_Checked3 = false,
       Savepoint_Checked4 = false, Savepoint_Checked5 = false, Savepoint_Checked6 = false,
       Savepoint_Checked7 = false;
  static Car_Manager* instance;
  vt::ObjectRef Collecting_Effect;
  vt::ObjectRef MainCamera;
  bool isAnimate = false;
  vt::ObjectRef target;
  vt::ObjectRef camtarget;
  bool jumpCamHndlz = false;
  bool temp = true;
  // Set when the car entered the finish trigger: the attempt is won, whatever the clock says.
  bool finishReached = false;
  // Set when the car arrived at "FinalCarPos", the end of its finish glide (or of the free track).
  bool finalPositionReached = false;
  // Free mode: how many times the car has driven the whole looping track back to its start.
  int laps = 0;

  static constexpr int kSavePoints = 7;
  static constexpr float kCollectibleRespawnSeconds = 20.0f;

  static void bind(vt::Bindings<Car_Manager>& b);

  // Flag k (1 to 7); out of range reads a scratch flag that is always false.
  bool& Savepoint_Checked(int k);
  bool anySavePoint() const;
  // The save point reached last, 0 for none.
  int lastSavePoint() const;
  void clearSavePoints();
  // The jump being taken while the jump camera is on: from its take-off to its exit trigger.
  bool currentJump(vt::Vec3& takeOff, vt::Vec3& exit) const;

  vt::Routine CompleteThings();
  vt::Routine FailThings();

  void start() override;
  void update() override;
  void onTriggerEnter(vt::SceneObject& other) override;
  void onDestroy() override;

 private:
  vt::Routine react(uint64_t triggerId);
  vt::Routine collect(uint64_t collectibleId, int worth);
  vt::Routine jumpCam(vt::Vec3 at);
  void jumpCamExit();
  // The end of the free track: on to the start line at speed, for another lap.
  void lap();
  bool scratch_ = false;
  bool jumpKnown_ = false;
  vt::Vec3 jumpTakeOff_{}, jumpExit_{};
};
