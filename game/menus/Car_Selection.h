#pragma once
// The garage page of the menu: fifteen car models placed in the garage view, one shown at a
// time with its price and the number of videos that would unlock it; the player steps through
// them, buys a locked car with coins and starts the chosen level with the car shown.
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"
#include "engine/ui/widgets.h"

class CarInfoPanel;

class Car_Selection : public vt::Behaviour {
  VT_BEHAVIOUR(Car_Selection)

 public:
  static constexpr int kCars = 15;

  // Templates of the fifteen models (resource names), each tagged "car1" ... "car15", and where
  // each is placed in the garage view.
  std::vector<std::string> CarsPrefabs;
  std::vector<vt::Vec3> CarPositions;
  std::vector<vt::Vec3> CarRotations;
  std::vector<vt::ObjectRef> Cars;  // Car1 ... Car15, found by their tags
  std::vector<int> cars_price;       // entry N-1: car N; from the car data when the scene gives none
  std::vector<int> car_unlockVideos; // entry N-1: car N; cars 11 to 15 show entry 9
  int index = 1;                     // the car shown, 1 to 15
  int cash = 0;
  int unlockavailablecar = 1;
  vt::BehaviourRef<vt::Text> Totalcash;
  vt::BehaviourRef<vt::Text> Car_Price;
  vt::BehaviourRef<vt::Text> Car_UnlockVideosText;
  vt::ObjectRef Prev_btn, Next_btn, BuyBtn, PlayBtn;
  vt::ObjectRef NotEnough;
  vt::ObjectRef WatchVideoBtn;
  vt::ObjectRef info_strip;
  vt::ObjectRef LoadingPage;
  vt::BehaviourRef<CarInfoPanel> info;  // name, bars and lock of the car shown
  vt::ObjectRef garageCamera;           // frames the car shown
  // What of the menu around the garage is hidden while it is open: the page it opens from, the
  // backdrop that would cover the garage view, the menu's own coin balance.
  std::vector<vt::ObjectRef> hiddenWhileOpen;
  bool temp = true;
  // The page's own sound while it is open: its music (the menu's, playing on) and its buttons'
  // clicks, each 1, or 0 where "music" / "BtnSound" is set. They lower what the settings'
  // switches let through and never bring back what those turned off; the music's level goes back
  // to 1 when the page goes.
  float BgM = 1;
  float btnsnd = 1;

  static void bind(vt::Bindings<Car_Selection>& b);

  void awake() override;
  void start() override;
  void update() override;
  void onEnable() override;
  void onDisable() override;

  void Open();  // the menu's garage button
  void Next_Btn();
  void Prev_Btn();
  void UnlockCarBtn();
  void Buy_BTn();
  void play_BTn();
  void BackBtn();
  void CloseWatchVideo();

  void SetVideosCountToUnlock();
  void SetcarIndex();
  void update_Cars();
  void BuyThings();
  void OffCars();
  vt::Routine enough();

 private:
  bool validCar(int n) const { return n >= 1 && n <= kCars; }
  int entry(const std::vector<int>& list, int i, const char* field) const;
  void frameCar();

  bool videoOfferClosed_ = false;  // the player closed the videos offer on this visit
};
