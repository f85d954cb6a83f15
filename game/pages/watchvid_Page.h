#pragma once
// The revive page, shown 1.5 s after a fall once a save point was passed. The player revives by
// a rewarded video, by paying coins (after the revive interstitial closes), or through the
// rewarded-interstitial offer when remote "enableRewardedInterstitial" is "true"; or gives up
// for the failed page. A revive waits 2 s under `waitingpage`, then puts the car on the respawn
// point of the last save point passed and lets the level go on.
#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"
#include "game/services/AdsManager.h"

namespace vt {
class Button;
class Text;
}  // namespace vt
class GameManager;

class watchvid_Page : public vt::Behaviour {
  VT_BEHAVIOUR(watchvid_Page)

 public:
  static watchvid_Page* insti;

  vt::BehaviourRef<GameManager> GM;
  vt::ObjectRef Car;
  vt::ObjectRef frameObj;
  vt::ObjectRef rewardIntFrame;
  vt::ObjectRef waitingpage;
  vt::BehaviourRef<vt::Button> coinsToDeductBtn;
  vt::BehaviourRef<vt::Text> coinsToDeductText;
  vt::BehaviourRef<vt::Text> totalCoinsText;
  int coinsToDeduct = 100;

  static void bind(vt::Bindings<watchvid_Page>& b);

  // Buttons.
  void Watchvid_Btn();
  void ReviveWithCoins();
  void closebtn();

  void watingtime();
  void OnInterstitialClosed();
  void Saving_Car();
  void Resetting_Car();

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;
  void onDestroy() override;

 private:
  GameManager* gameManager() const;
  InterstitialClosedEvent::Token closedToken_ = 0;
  // Coins were paid and the revive interstitial has not closed yet: a second press pays nothing
  // and only that interstitial's close revives.
  bool coinRevivePending_ = false;
};
