#pragma once
// The page that ends a failed attempt. When shown it counts the failure, shows the time spent,
// decides whether to offer skipping the level by a rewarded video (remote "levelSkipObj"), asks
// for the level-result interstitial every N-th time, logs the failure and shows the banner. It
// offers retry, home, the skip video and the maker's other apps; the ad policy routes the skip
// reward back here through `instance`.
#include <string>

#include "engine/audio/sound_player.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"

namespace vt {
class Text;
}

class Failed_Page : public vt::Behaviour {
  VT_BEHAVIOUR(Failed_Page)

 public:
  static Failed_Page* instance;

  vt::ObjectRef failedFrame;
  vt::ObjectRef savemeFrame;
  vt::ObjectRef FailedFrame;
  vt::ObjectRef Watchvid_page;
  vt::ObjectRef loadingObj;
  vt::BehaviourRef<vt::Text> timespentTxt;
  vt::SoundSetting failAudio{"fail_jingle"};
  int selectedLevel = 1;

  static void bind(vt::Bindings<Failed_Page>& b);

  // Buttons.
  void Retry();
  void Home();
  void RewardForEarnSkipLevel();
  void rewardNoThanks();
  void MoreGame();
  void Watchvid_Btn();
  void closebtn();

  // Called by the ad policy's reward callback once the skip video has paid.
  void SkipSuccess();

  // Whether the skip is offered now; shows the offer when it is.
  bool LevelSkip();
  void finaltime();
  vt::Routine OnAdd();

  static int secondsSpent(float levelTime, float runningTimer, float extraTime);

  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  bool leaving_ = false;  // a scene change has been asked for: the back key does not ask again
};
