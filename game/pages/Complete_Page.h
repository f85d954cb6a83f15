#pragma once
// The result page of a finished level. When shown it records the level as passed, pays the
// level's coins from its coin table, shows the time taken and the stars collected, asks for the
// level-result interstitial every N-th time, logs the completion and then offers the reward
// dialog (a video for a coin bonus) and a video that doubles the level's coins, with next, retry
// and home. The ad policy routes the two coin rewards back here through `insti`.
#include <string>
#include <vector>

#include "engine/audio/sound_player.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"
#include "game/content/track/TrackFormat.h"

namespace vt {
class Text;
}

class Complete_Page : public vt::Behaviour {
  VT_BEHAVIOUR(Complete_Page)

 public:
  static Complete_Page* insti;

  vt::ObjectRef Completepage_;
  vt::ObjectRef rewardFrame;
  vt::ObjectRef loaddingpage;
  vt::ObjectRef continueBtn, HomeBtn;
  vt::BehaviourRef<vt::Text> scoretext;
  vt::BehaviourRef<vt::Text> totalScoretext;
  vt::ObjectRef doubleRewardHint;
  vt::ObjectRef cashHint;
  vt::ObjectRef rewardBtn;
  // The coin table; the game's content table (content/levels/LevelScore.json) unless the scene
  // gives one.
  game::track::LevelScore levelScore;
  vt::BehaviourRef<vt::Text> rewardCash;
  vt::BehaviourRef<vt::Text> timespentTxt;
  std::vector<vt::ObjectRef> starCount;
  vt::SoundSetting winAudio{"win_jingle"};
  int selectelvl = 1;
  int Unlockedlevel = 0;
  bool temp = true;
  bool temp1 = true;

  static void bind(vt::Bindings<Complete_Page>& b);

  // Buttons.
  void next();
  void Retry();
  void home();
  void RewardForEarnCash();
  void RewardForEarnDoubeCash();
  void rewardNoThanks();
  void making_Off();

  // Called by the ad policy's reward callback.
  void rewardEarnedCash();
  void SetCash();
  void rewardEarnedDoubleCash();

  // Timed invocations and the rating routine.
  void ShowADDD();
  void RewardFrame();
  vt::Routine ShowRate();
  void LoadScene();

  // The steps before the first frame.
  void finaltime();
  void Star_Handls();
  void TempCash();

  // The coins the table pays for `level`: 0, with a log line, when it has no usable entry.
  int coinsFor(int level) const;
  // The whole seconds the attempt took, as the page shows them: the race time (from the end of
  // the countdown to the finish line, the time the records and medals count, as
  // raceTimeText writes it) in whole seconds; without one, what the level clock used.
  static int secondsTaken(float levelTime, float runningTimer, float extraTime);
  static int secondsTaken(int raceTicks);

  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  bool leaving_ = false;  // a scene change has been asked for: no way out asks for another
  bool levelScoreSet_ = false;
};
