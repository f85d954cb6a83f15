#pragma once
// The reward calendar of the scene "DailyReward": one claim a day, 1000 coins each, the next day
// of the table after a day has passed, day 1 again after two. When nothing is due the scene goes
// on to "Menu" by itself in its first frame; after a claim, in the frame after it.
//
// The day items are scene objects, one per table entry, each with the children "Day" and
// "Amount" (texts), "Picture" (an image) and the state marks "Claimed", "Ready" and "Later", of
// which the calendar shows exactly one.
#include <chrono>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"

namespace vt {
class Text;
class Image;
}  // namespace vt

class DailyRewards : public vt::Behaviour {
  VT_BEHAVIOUR(DailyRewards)

 public:
  using TimePoint = std::chrono::system_clock::time_point;

  // The reward table, one entry per day, day 1 first. A unit paid by amount is a counted text
  // ("menus.coins": "{0} Coins"), so the amount takes the language's plural form; a unit with an
  // amount below 1 is shown by its own text.
  std::vector<std::string> rewardUnits;
  std::vector<int> rewardAmounts;
  std::vector<std::string> rewardPictures;

  std::vector<vt::ObjectRef> dayItems;
  vt::ObjectRef claimButton;
  vt::ObjectRef closeButton;
  vt::ObjectRef closeWindowButton;
  vt::ObjectRef rewardMessage;
  vt::BehaviourRef<vt::Text> rewardMessageText;
  vt::BehaviourRef<vt::Image> rewardMessageImage;
  vt::BehaviourRef<vt::Text> countdownText;
  vt::ObjectRef loadingPage;

  // Which day may be claimed now (0: none) and which counts as claimed last.
  struct Due {
    int available = 0;
    int lastClaimed = 0;
  };
  // The rules, from the stored "LastReward" and "LastRewardTime", for a table of `days` entries.
  // A time that does not parse reads as a fresh calendar; a clock that went back pays nothing.
  static Due Evaluate(int lastReward, const std::string& lastRewardTime, TimePoint now, int days);

  static void bind(vt::Bindings<DailyRewards>& b);

  void Claim();
  void CloseRewardMessage();
  void Close();
  void CloseWindow();

  int availableReward() const { return due_.available; }
  int lastReward() const { return due_.lastClaimed; }
  bool readyToClaim() const { return readyToClaim_; }

  void start() override;
  void update() override;

 private:
  int dayCount() const;
  TimePoint now() const;
  void Refresh();
  void ShowDay(int index);
  void moveOn();

  Due due_;
  bool readyToClaim_ = false;
  bool moveOnOnce_ = false;
  bool leaving_ = false;
};

namespace DailyRewardKeys {
inline constexpr const char* kLastReward = "LastReward";
inline constexpr const char* kLastRewardTime = "LastRewardTime";
inline constexpr const char* kDebugTime = "DebugTime";
}  // namespace DailyRewardKeys
