/*
 * Passes the ad code's calls on to whichever page is current. Each call looks up the page's static
 * at that moment and does nothing when it is null, so a callback that arrives after its page has
 * gone is dropped. The has... answers test the same statics. installPageLinks registers the one
 * shared object with the engine as its AdPageLinks service.
 */
#include "game/pages/PageLinks.h"

#include "engine/scene/engine.h"
#include "game/pages/Complete_Page.h"
#include "game/pages/Failed_Page.h"
#include "game/pages/OutOfTime_Page.h"
#include "game/pages/PageSupport.h"
#include "game/pages/RewardInterstitial.h"
#include "game/pages/watchvid_Page.h"
#include "game/services/AdPageLinks.h"

namespace game::pages {

namespace {

// Stateless: every answer reads the statics, so one instance serves every engine.
struct PageLinks final : AdPageLinks {
  bool hasCompletePage() const override { return Complete_Page::insti != nullptr; }
  void completeSetTotalScoreText(const std::string& text) override {
    // Two things may be missing here: the page, tested on this line, and its text object, tested
    // inside setText.
    if (Complete_Page::insti) setText(Complete_Page::insti->totalScoretext, text);
  }
  void completeRewardEarnedCash() override {
    if (Complete_Page::insti) Complete_Page::insti->rewardEarnedCash();
  }
  void completeSetCash() override {
    if (Complete_Page::insti) Complete_Page::insti->SetCash();
  }
  void completeRewardEarnedDoubleCash() override {
    if (Complete_Page::insti) Complete_Page::insti->rewardEarnedDoubleCash();
  }
  bool hasFailedPage() const override { return Failed_Page::instance != nullptr; }
  void failedSkipSuccess() override {
    if (Failed_Page::instance) Failed_Page::instance->SkipSuccess();
  }
  bool hasOutOfTimePage() const override { return OutOfTime_Page::insti != nullptr; }
  void outOfTimeWatingtime() override {
    if (OutOfTime_Page::insti) OutOfTime_Page::insti->watingtime();
  }
  void outOfTimeClose() override {
    if (OutOfTime_Page::insti) OutOfTime_Page::insti->close_OutOfTime();
  }
  bool hasRevivePage() const override { return watchvid_Page::insti != nullptr; }
  void reviveWatingtime() override {
    if (watchvid_Page::insti) watchvid_Page::insti->watingtime();
  }
  void reviveClosebtn() override {
    if (watchvid_Page::insti) watchvid_Page::insti->closebtn();
  }
  bool hasRewardInterstitial() const override { return RewardInterstitial::instance != nullptr; }
  void rewardInterstitialClose() override {
    // Close makes a further check of its own, that the offer is still on screen.
    if (RewardInterstitial::instance) RewardInterstitial::instance->Close();
  }
};

// Lives as long as the program, so the pointer handed to the engine does not dangle.
PageLinks gLinks;

}  // namespace

// Repeated calls hand over the same pointer, so it does not matter which page wakes first.
void installPageLinks(vt::Engine& engine) { engine.setService<AdPageLinks>(&gLinks); }

}  // namespace game::pages
