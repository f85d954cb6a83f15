#pragma once
// The one place where the ad code reaches the in-level pages. The pages
// (complete, failed, revive, out-of-time, rewarded-interstitial offer) implement this interface
// and register it with engine.setService<AdPageLinks>(...); each "has" answer says whether that
// page's current-page static is set. Until the pages exist nothing is registered, and every
// reward that needs a page finds none: the cash reward still pays, the others do nothing.
#include <string>

class AdPageLinks {
 public:
  virtual ~AdPageLinks() = default;

  // Complete_Page.insti
  virtual bool hasCompletePage() const { return false; }
  virtual void completeSetTotalScoreText(const std::string& /*text*/) {}
  virtual void completeRewardEarnedCash() {}
  virtual void completeSetCash() {}
  virtual void completeRewardEarnedDoubleCash() {}
  // Failed_Page.instance
  virtual bool hasFailedPage() const { return false; }
  virtual void failedSkipSuccess() {}
  // OutOfTime_Page.insti
  virtual bool hasOutOfTimePage() const { return false; }
  virtual void outOfTimeWatingtime() {}
  virtual void outOfTimeClose() {}  // close_OutOfTime
  // watchvid_Page.insti
  virtual bool hasRevivePage() const { return false; }
  virtual void reviveWatingtime() {}
  virtual void reviveClosebtn() {}
  // RewardInterstitial.instance
  virtual bool hasRewardInterstitial() const { return false; }
  virtual void rewardInterstitialClose() {}
};
