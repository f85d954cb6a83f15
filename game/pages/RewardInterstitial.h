#pragma once
// The rewarded-interstitial offer inside the revive and out-of-time pages' offer panel: it counts
// five seconds down on screen, then shows a rewarded interstitial. Earning it revives or grants
// the time as a video does; closing the offer, or an ad that is dismissed unearned, fails to
// show or fails to load, gives up for the failed page.
#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"

namespace vt {
class Text;
}

class RewardInterstitial : public vt::Behaviour {
  VT_BEHAVIOUR(RewardInterstitial)

 public:
  static RewardInterstitial* instance;

  vt::BehaviourRef<vt::Text> timerTxt;

  static void bind(vt::Bindings<RewardInterstitial>& b);

  // The offer's close button; also the ad adapter's way to end the offer. It acts only while the
  // offer is shown: a late failed load after a revive must not end the running level.
  void Close();
  vt::Routine StartRewardAdTimer();

  void awake() override;
  void onEnable() override;
  void onDestroy() override;
};
