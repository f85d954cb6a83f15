/*
 * Drives the page shown after a failed attempt. onEnable counts the failure and lets LevelSkip
 * decide whether the skip offer replaces the normal frame; start then shows the time, logs the
 * event and begins the delayed interstitial. Accepting the offer requests a rewarded video, and
 * SkipSuccess unlocks the next level and returns to the menu. Retry, Home and SkipSuccess set
 * leaving_ before they ask for a scene.
 */
#include "game/pages/Failed_Page.h"

#include "engine/audio/sound_player.h"
#include "engine/scene/engine.h"
#include "engine/services/settings.h"
#include "engine/ui/widgets.h"
#include "game/level/GameManager.h"
#include "game/level/Timer.h"
#include "game/pages/PageLinks.h"
#include "game/pages/PageSupport.h"
#include "game/pages/SkipLevelList.h"
#include "game/services/AdsManager.h"
#include "game/services/Constants.h"
#include "game/services/MenuLinks.h"
#include "game/state/StaticDataHandler.h"

using namespace game::pages;

Failed_Page* Failed_Page::instance = nullptr;

void Failed_Page::bind(vt::Bindings<Failed_Page>& b) {
  b.method("Retry", &Failed_Page::Retry)
      .method("Home", &Failed_Page::Home)
      .method("RewardForEarnSkipLevel", &Failed_Page::RewardForEarnSkipLevel)
      .method("rewardNoThanks", &Failed_Page::rewardNoThanks)
      .method("MoreGame", &Failed_Page::MoreGame)
      .method("Watchvid_Btn", &Failed_Page::Watchvid_Btn)
      .method("closebtn", &Failed_Page::closebtn)
      .method("SkipSuccess", &Failed_Page::SkipSuccess)
      .routine("OnAdd", &Failed_Page::OnAdd)
      .field("failedFrame", &Failed_Page::failedFrame)
      .field("savemeFrame", &Failed_Page::savemeFrame)
      .field("FailedFrame", &Failed_Page::FailedFrame)
      .field("Watchvid_page", &Failed_Page::Watchvid_page)
      .field("loadingObj", &Failed_Page::loadingObj)
      .field("timespentTxt", &Failed_Page::timespentTxt)
      .field("failAudio", &Failed_Page::failAudio);
}

void Failed_Page::awake() { installPageLinks(engine()); }

void Failed_Page::onDestroy() {
  // The pointer is cleared only if it still refers to this page, so a newer instance keeps its
  // own.
  if (instance == this) instance = nullptr;
}

void Failed_Page::onEnable() {
  // The attempt is over: a pause page left open over it (the clock ran out while paused) goes.
  if (GameManager* gm = GameManager::instance) gm->pausePage.setActive(false);
  StaticDataHandler& state = StaticDataHandler::instance();
  selectedLevel = state.SelectedLevel;
  // LevelSkip reads both selectedLevel and the failure count, so both must be up to date before it
  // is called.
  state.SetLevelFailedTimes();
  LevelSkip();
  vt::SoundPlayer::play(engine(), failAudio);
}

void Failed_Page::start() {
  instance = this;
  finaltime();
  startRoutine("OnAdd");
  engine().analytics().logEvent("level_failed", {{vt::Analytics::kParameterLevel, levelValue()}});
  if (AdsManager::adsManager) AdsManager::adsManager->ShowBanner();
}

void Failed_Page::update() {
  showLoadedRewardedVideo();
  if (backHeld(engine()) && !leaving_) Home();
}

// The fraction is cut off, not rounded: a level time of 60, a timer at 47.5 and 10 seconds granted
// make 22.5, shown as 22.
int Failed_Page::secondsSpent(float levelTime, float runningTimer, float extraTime) {
  return static_cast<int>((levelTime - runningTimer) + extraTime);
}

void Failed_Page::finaltime() {
  Timer* t = Timer::instance;
  if (!t) return;
  setText(timespentTxt, translate(engine(), "pages.seconds", "{0} Sec", {std::to_string(secondsSpent(t->LevelTime, t->runningTimer, t->extraTime))}));
}

// Offers the skip only if every test passes, and returns true only when the offer is on screen.
// Each early return leaves the frames as they were.
bool Failed_Page::LevelSkip() {
  StaticDataHandler& state = StaticDataHandler::instance();
  const int unlocked = state.GetUnlockedLevels();
  std::string error;
  const std::string text = remote(Constants::levelSkipObj);
  std::optional<SkipLevelList> list = SkipLevelList::parse(text, error);
  if (!list) {
    // A missing list without an error text ends quietly; only a reported parse error is logged.
    if (!error.empty()) vt::logLine("levelSkipObj " + error + ": no skip offer");
    return false;
  }
  const int entries = static_cast<int>(list->Items.size());
  // A list with more entries than there are levels is refused as a whole.
  if (entries < 1 || entries > state.totalLevels) return false;
  // A level below the unlocked count is already passed and needs no skip: with 5 unlocked, level 4
  // gets no offer and level 5 can.
  if (selectedLevel < unlocked) return false;
  if (selectedLevel < 1 || selectedLevel > entries) return false;
  const SkipLevel& rule = list->Items[selectedLevel - 1];
  if (!rule.valid) {
    vt::logLine("levelSkipObj entry " + std::to_string(selectedLevel) + " has no whole counts: no skip offer");
    return false;
  }
  // Both limits are inclusive, so a playTimes of 3 is met at a failure count of 3. The save count
  // must reach its own limit as well.
  if (state.GetLevelFailedTimes() < rule.playTimes) return false;
  if (state.GetSavePoint(1) < rule.saveTimes) return false;
  // The two frames trade places here, and rewardNoThanks swaps them back.
  savemeFrame.setActive(true);
  failedFrame.setActive(false);
  if (AdsManager::adsManager) AdsManager::adsManager->HideRectangleBanner();
  return true;
}

vt::Routine Failed_Page::OnAdd() {
  co_await vt::waitSeconds(1);
  if (AdsManager::PassesFrequencyGate(StaticDataHandler::instance().levelFailAdFreq, Constants::levelfailadfrequency) &&
      AdsManager::adsManager)
    AdsManager::adsManager->ShowInterstitialOnLevelResult();
}

void Failed_Page::RewardForEarnSkipLevel() {
  if (AdsManager* ads = AdsManager::adsManager) {
    // The purpose goes in before ShowReward, so that the video is tied to the level skip.
    ads->setRewardPurpose(AdsManager::RewardPurpose::SkipLevel);
    showLoadingPanel(true);
    ads->ShowReward();
  } else {
    vt::logLine("no ads this run: no rewarded video");
  }
}

void Failed_Page::SkipSuccess() {
  StaticDataHandler& state = StaticDataHandler::instance();
  const int level = state.SelectedLevel;
  const int unlocked = state.GetUnlockedLevels();
  // Progress is never lowered: with 5 levels unlocked, skipping level 5 stores 6, while a level
  // below 5 writes 5 back.
  if (level < unlocked) {
    state.SetUnlockedLevels(unlocked);
    vt::logLine("same");
  } else {
    state.SetUnlockedLevels(level + 1);
    vt::logLine("levelup");
  }
  state.SetLevelsPlayed(level + 1);
  savemeFrame.setActive(false);
  failedFrame.setActive(false);
  // The frames are gone while the menu loads; the cover says so.
  loadingObj.setActive(true);
  MenuLinks::from_completepage = true;
  engine().analytics().logEvent("level_skip", {{vt::Analytics::kParameterLevel, levelValue("level_")}});
  // From here on Retry, Home and a held back button ask for no further scene.
  leaving_ = true;
  leaveTo(*this, "Menu");
}

void Failed_Page::rewardNoThanks() {
  failedFrame.setActive(true);
  savemeFrame.setActive(false);
}

void Failed_Page::Retry() {
  loadingObj.setActive(true);
  // Time is set running ahead of the guard, so a repeated press restores it too.
  engine().time().setTimeScale(1);
  if (leaving_) return;  // one load per press, however often it is pressed
  leaving_ = true;
  leaveTo(*this, "InGame");
}

void Failed_Page::Home() {
  if (leaving_) return;
  leaving_ = true;
  leaveTo(*this, "Menu");
}

void Failed_Page::MoreGame() {
  const vt::ServiceSettings* settings = engine().service<vt::ServiceSettings>();
  // A run without a settings service is treated like one without an address: it is logged and
  // nothing opens.
  const std::string address = settings ? settings->getString("addresses.developer_page") : std::string();
  if (address.empty()) {
    vt::logLine("no developer page address is set");
    return;
  }
  engine().app().openUrl(address);
}

void Failed_Page::Watchvid_Btn() {
  vt::logLine("here");
  engine().time().setTimeScale(1);
  Watchvid_page.setActive(false);
}

void Failed_Page::closebtn() {
  // FailedFrame and failedFrame are separate fields that differ only in the first letter; the skip
  // offer switches the other one.
  FailedFrame.setActive(true);
  Watchvid_page.setActive(false);
}
