#pragma once
// The showroom scene "MyCarSelection", on the way from level selection (or free mode) to the
// level: every car under one turntable, the selected one shown; left and right step through
// them, a locked car is bought with coins, play starts the level with the car shown.
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"
#include "engine/ui/widgets.h"

class CarInfoPanel;

class MyCarselection : public vt::Behaviour {
  VT_BEHAVIOUR(MyCarselection)

 public:
  static MyCarselection* instance;

  vt::ObjectRef parent;                 // holds the models only: child i is the car of index i
  std::vector<std::string> carsList;    // the model templates in showroom order
  std::vector<int> carPrices;           // entry i: car i; from the car data when the scene gives none
  int carIndex = 0;
  int cash = 0;
  vt::ObjectRef prevBtn, nextBtn, buyBtn, playBtn;
  vt::ObjectRef notEnough;
  vt::ObjectRef loadingPage;
  vt::BehaviourRef<vt::Text> carPrice;
  vt::BehaviourRef<vt::Text> totalCash;
  vt::BehaviourRef<CarInfoPanel> info;

  static void bind(vt::Bindings<MyCarselection>& b);

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  void rightButton();
  void leftButton();
  void Buy();
  void Play();
  void Back();
  void LoadScene();

  vt::Routine InstantiateCars(double time);
  vt::Routine Spawn(double time);
  vt::Routine enough();
  void CheckArrows();
  void SetUI();

  int carCount() const { return static_cast<int>(carsList.size()); }

 private:
  bool leaving_ = false;  // play or back has started a scene change: nothing starts another
  int price(int i) const;
  bool owned(int i) const;
};
