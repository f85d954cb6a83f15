/*
 * Drives the page shown after a finished level. onEnable records progress, reads the old balance
 * and schedules the interstitial and the reward dialog; start then fills in time and stars and
 * pays the level's coins. A rewarded video is requested with a purpose set beforehand, and its
 * outcome comes back through the rewardEarned methods and SetCash. Next, retry and home share
 * leaving_, so the page asks for one scene change at most.
 */
#include "game/state/Coins.h"
#include "game/pages/Complete_Page.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/sound_player.h"
#include "engine/scene/engine.h"
#include "engine/ui/widgets.h"
#include "game/content/LevelContent.h"
#include "game/level/GameManager.h"
#include "game/level/RunClock.h"
#include "game/level/Timer.h"
#include "game/pages/OutOfTime_Page.h"
#include "game/pages/PageLinks.h"
#include "game/pages/PageSupport.h"
#include "game/pages/watchvid_Page.h"
#include "game/services/AdsManager.h"
#include "game/services/Constants.h"
#include "game/services/MenuLinks.h"
#include "game/state/RunRecords.h"
#include "game/state/StaticDataHandler.h"

using namespace game::pages;

// Points to the page in use: set in onEnable and start, cleared in onDestroy.
Complete_Page* Complete_Page::insti = nullptr;

void Complete_Page::bind(vt::Bindings<Complete_Page>& b) {
  b.method("next", &Complete_Page::next)
      .method("Retry", &Complete_Page::Retry)
      .method("home", &Complete_Page::home)
      .method("RewardForEarnCash", &Complete_Page::RewardForEarnCash)
      .method("RewardForEarnDoubeCash", &Complete_Page::RewardForEarnDoubeCash)
      .method("rewardNoThanks", &Complete_Page::rewardNoThanks)
      .method("making_Off", &Complete_Page::making_Off)
      .method("rewardEarnedCash", &Complete_Page::rewardEarnedCash)
      .method("SetCash", &Complete_Page::SetCash)
      .method("rewardEarnedDoubleCash", &Complete_Page::rewardEarnedDoubleCash)
      .method("ShowADDD", &Complete_Page::ShowADDD)
      .method("RewardFrame", &Complete_Page::RewardFrame)
      .method("LoadScene", &Complete_Page::LoadScene)
      .routine("ShowRate", &Complete_Page::ShowRate)
      .field("Completepage_", &Complete_Page::Completepage_)
      .field("rewardFrame", &Complete_Page::rewardFrame)
      .field("loaddingpage", &Complete_Page::loaddingpage)
      .field("continueBtn", &Complete_Page::continueBtn)
      .field("HomeBtn", &Complete_Page::HomeBtn)
      .field("scoretext", &Complete_Page::scoretext)
      .field("totalScoretext", &Complete_Page::totalScoretext)
      .field("doubleRewardHint", &Complete_Page::doubleRewardHint)
      .field("cashHint", &Complete_Page::cashHint)
      .field("rewardBtn", &Complete_Page::rewardBtn)
      .fieldWith("levelScore",
                 [](Complete_Page& p, const vt::FieldValue& v, std::string& error) {
                   auto levels = v.member("levels");
                   if (!levels) {
                     error = "expected {\"levels\": [...]}";
                     return false;
                   }
                   if (!vt::FieldReader<std::vector<int>>::read(*levels, p.levelScore.levels, error)) return false;
                   // Set only after a successful read. A scene that gives an empty list still
                   // counts as having set the table, so awake does not replace it and each level
                   // pays 0.
                   p.levelScoreSet_ = true;
                   return true;
                 })
      .field("rewardCash", &Complete_Page::rewardCash)
      .field("timespentTxt", &Complete_Page::timespentTxt)
      .field("starCount", &Complete_Page::starCount)
      .field("winAudio", &Complete_Page::winAudio)
      .field("selectelvl", &Complete_Page::selectelvl);
}

void Complete_Page::awake() {
  installPageLinks(engine());
  if (!levelScoreSet_ && levelScore.levels.empty()) levelScore = game::levelContent().score;
}

void Complete_Page::onDestroy() {
  // Another page instance may have taken over the pointer already; clearing it without this test
  // would cut that one off.
  if (insti == this) insti = nullptr;
}

void Complete_Page::onEnable() {
  vt::Engine& e = engine();
  StaticDataHandler& state = StaticDataHandler::instance();
  insti = this;
  // The other two pages' pointers are dropped, so of the three only this page stays reachable.
  watchvid_Page::insti = nullptr;
  OutOfTime_Page::insti = nullptr;

  selectelvl = state.SelectedLevel;
  Unlockedlevel = state.GetUnlockedLevels();
  // Replaying an earlier level must not lower the progress. With 5 levels unlocked, finishing
  // level 3 writes 5 back, while finishing level 5 writes 6.
  if (selectelvl < Unlockedlevel) {
    state.SetUnlockedLevels(Unlockedlevel);
    vt::logLine("same");
  } else {
    state.SetUnlockedLevels(selectelvl + 1);
    vt::logLine("levelup");
  }
  state.SetLevelsPlayed(selectelvl + 1);

  // The coins arrive on screen: the level's coins count up from 0 and the balance from what it was.
  if (vt::Text* t = scoretext.get()) t->countFrom(0);
  // This has to read the balance before TempCash adds the level's coins, otherwise the count would
  // start at the final figure.
  if (vt::Text* t = totalScoretext.get()) t->countFrom(game::coins(e.prefs()));

  // Delayed calls are given by the names registered in bind, so a rename must be made in both
  // places. The dialog below follows half a second after this one.
  invoke("ShowADDD", 0.5);
  // The bonus the video pays: the remote text as it is when it is a usable amount, else the
  // built-in one that the reward will pay.
  setText(rewardCash, std::to_string(AdsManager::RewardCashAmount(false)));
  invoke("RewardFrame", 1.0);
  e.analytics().logEvent("level_complete", {{vt::Analytics::kParameterLevel, levelValue()}});
  vt::SoundPlayer::play(e, winAudio);
}

void Complete_Page::start() {
  insti = this;
  finaltime();
  Star_Handls();
  TempCash();
}

void Complete_Page::update() {
  if (backHeld(engine())) home();
  showLoadedRewardedVideo();
  // Written on each update, so coins added by a video reward show up without a separate refresh.
  setText(totalScoretext, std::to_string(game::coins(engine().prefs())));
}

// With a level time of 60, a timer at 47.5 and 10 seconds granted, 12.5 rounds to 12 and the
// result is 22. With the timer at 46.5, 13.5 rounds to 14 and the result is 24.
int Complete_Page::secondsTaken(float levelTime, float runningTimer, float extraTime) {
  // Halves go to the even neighbour (the default rounding mode), then the granted time is added
  // and the sum truncated.
  double elapsed = std::nearbyint(static_cast<double>(levelTime) - runningTimer);
  return static_cast<int>(elapsed + extraTime);
}

int Complete_Page::secondsTaken(int raceTicks) {
  // Hundredths rounded up, then whole seconds: the same figure "0:13.45" shows as 13.
  const long hundredths = game::hundredthsOf(std::max(raceTicks, 0));
  // Integer division drops the rest: 1345 hundredths give 13.
  return static_cast<int>(hundredths / 100);
}

void Complete_Page::finaltime() {
  Timer* t = Timer::instance;
  const RunClock* race = engine().findObjectOfType<RunClock>();
  int seconds = 0;
  // The race clock counts only once it has finished; otherwise the level timer is used. With
  // neither, the text stays as it was.
  if (race && race->finished()) seconds = secondsTaken(race->runTicks());
  else if (t) seconds = secondsTaken(t->LevelTime, t->runningTimer, t->extraTime);
  else return;
  setText(timespentTxt, translate(engine(), "pages.seconds", "{0} Sec", {std::to_string(seconds)}));
}

void Complete_Page::Star_Handls() {
  // Stars are only switched on here, never off, so they must start hidden. A StarCount of 2 shows
  // entries 0 and 1, and a count above the list's size shows them all.
  for (size_t i = 0; i < starCount.size(); ++i)
    if (static_cast<int>(i) < GameManager::StarCount) starCount[i].setActive(true);
}

int Complete_Page::coinsFor(int level) const {
  // Levels count from 1 and the table from 0, so level 3 reads entry 2. Level 0 and levels past
  // the end are caught here, before the index is formed.
  if (level < 1 || level > static_cast<int>(levelScore.levels.size())) {
    vt::logLine("the coin table has no entry for level " + std::to_string(level) + ": it pays nothing");
    return 0;
  }
  int value = levelScore.levels[level - 1];
  // A negative entry is turned into 0 so that it never reaches addCoins.
  if (value < 0) {
    vt::logLine("the coin table pays " + std::to_string(value) + " for level " + std::to_string(level) +
                ": it pays nothing");
    return 0;
  }
  return value;
}

// Pays the level's coins once and shows both figures; addCoins returns the balance that is
// displayed.
void Complete_Page::TempCash() {
  int paid = coinsFor(selectelvl);
  setText(scoretext, std::to_string(paid));
  setText(totalScoretext, std::to_string(game::addCoins(engine().prefs(), paid, game::CoinReason::LevelReward)));
}

void Complete_Page::ShowADDD() {
  // The gate stands left of the null test, so it is evaluated even on a run without an ads
  // manager.
  if (AdsManager::PassesFrequencyGate(StaticDataHandler::instance().levelCompleteAdFreq,
                                      Constants::levelcompletionadfrequency) &&
      AdsManager::adsManager)
    AdsManager::adsManager->ShowInterstitialOnLevelResult();
}

void Complete_Page::RewardFrame() {
  // The remote text must be exactly "true"; any other value leaves the dialog closed.
  if (remote(Constants::rewardDialog) == "true") rewardFrame.setActive(true);
}

void Complete_Page::RewardForEarnCash() {
  // The purpose has to be set before the request, because it decides what the finished video pays.
  setRewardPurpose(AdsManager::RewardPurpose::Cash);
  requestRewardedVideo();
}

void Complete_Page::RewardForEarnDoubeCash() {
  setRewardPurpose(AdsManager::RewardPurpose::DoubleCash);
  requestRewardedVideo();
}

void Complete_Page::rewardNoThanks() {
  Completepage_.setActive(true);
  rewardFrame.setActive(false);
  startRoutine("ShowRate");
}

void Complete_Page::rewardEarnedCash() {
  Completepage_.setActive(true);
  rewardFrame.setActive(false);
  cashHint.setActive(true);
  if (AdsManager::adsManager) AdsManager::adsManager->ShowBanner();
  startRoutine("ShowRate");
}

void Complete_Page::SetCash() {
  int paid = coinsFor(selectelvl);
  bool doubled = AdsManager::adsManager && AdsManager::adsManager->isRewardForDoubleCash;
  // TempCash has already paid the level's coins once, so doubling adds the same amount again and
  // only the text shows twice as much. For a level worth 200, the balance gains 200 here and the
  // text reads 400.
  setText(scoretext, std::to_string(doubled ? 2 * paid : paid));
  setText(totalScoretext, std::to_string(game::addCoins(engine().prefs(), paid, game::CoinReason::VideoReward)));
}

void Complete_Page::rewardEarnedDoubleCash() {
  Completepage_.setActive(true);
  rewardFrame.setActive(false);
  rewardBtn.setActive(false);
  doubleRewardHint.setActive(true);
  if (AdsManager::adsManager) AdsManager::adsManager->ShowBanner();
}

vt::Routine Complete_Page::ShowRate() {
  co_await vt::waitSeconds(0.8);
  // The manager is looked up after the wait, so one that has gone in the meantime is simply
  // skipped.
  if (AdsManager::adsManager) AdsManager::adsManager->ShowRate();
}

void Complete_Page::making_Off() {
  continueBtn.setActive(true);
  HomeBtn.setActive(true);
}

void Complete_Page::home() {
  // Time is set running before the guard, so even a press that is turned away restores normal
  // speed.
  engine().time().setTimeScale(1);
  // update calls this for as long as back is held, and leaving_ keeps that to a single load.
  if (!temp || leaving_) return;
  leaving_ = true;
  loaddingpage.setActive(true);
  leaveTo(*this, "Menu");
  temp = false;
}

void Complete_Page::Retry() {
  vt::logLine("retry");
  engine().time().setTimeScale(1);
  if (leaving_) return;  // one load per press, however often it is pressed
  leaving_ = true;
  loaddingpage.setActive(true);
  // Loads the active scene again and leaves SelectedLevel alone, so the same level is played.
  leaveTo(*this, engine().scenes().activeScene());
}

void Complete_Page::next() {
  vt::logLine("next");
  engine().time().setTimeScale(1);
  if (!temp1 || leaving_) return;
  leaving_ = true;
  MenuLinks::from_completepage = true;
  loaddingpage.setActive(true);
  LoadScene();
  temp1 = false;
}

void Complete_Page::LoadScene() {
  StaticDataHandler& state = StaticDataHandler::instance();
  if (remote(Constants::directNxtLevel) != "true") {
    leaveTo(*this, "Menu");
  } else if (state.SelectedLevel >= state.totalLevels) {
    // After the last level there is no following one: the menu's level page instead.
    vt::logLine("level " + std::to_string(state.SelectedLevel) + " was the last: back to the level page");
    leaveTo(*this, "Menu");
  } else {
    // The shared level number moves on before the scene is requested. With 30 levels, 29 becomes
    // 30 and InGame loads, while 30 takes the branch above.
    ++state.SelectedLevel;
    leaveTo(*this, "InGame");
  }
}
