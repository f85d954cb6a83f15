/*
 * Runs the daily reward calendar: it works out which day is due, pays it once and then moves on to
 * the menu. start calls Refresh, which passes the stored day and claim time to Evaluate and draws
 * the cards and buttons from the result kept in due_. Claim pays the due day, stores the new day
 * and time, and refreshes. While a reward waits, update only keeps the loading page hidden;
 * otherwise it runs the countdown, and the first such frame starts the load of the menu.
 */
#include "game/state/Coins.h"
#include "game/menus/DailyRewards.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/engine.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "engine/services/localization.h"
#include "game/menus/RoundTripTime.h"
#include "game/services/Constants.h"
#include "game/state/StaticDataHandler.h"

using namespace std::chrono;

void DailyRewards::bind(vt::Bindings<DailyRewards>& b) {
  b.method("Claim", &DailyRewards::Claim)
      .method("CloseRewardMessage", &DailyRewards::CloseRewardMessage)
      .method("Close", &DailyRewards::Close)
      .method("CloseWindow", &DailyRewards::CloseWindow)
      .field("rewardUnits", &DailyRewards::rewardUnits)
      .field("rewardAmounts", &DailyRewards::rewardAmounts)
      .field("rewardPictures", &DailyRewards::rewardPictures)
      .field("dayItems", &DailyRewards::dayItems)
      .field("claimButton", &DailyRewards::claimButton)
      .field("closeButton", &DailyRewards::closeButton)
      .field("closeWindowButton", &DailyRewards::closeWindowButton)
      .field("rewardMessage", &DailyRewards::rewardMessage)
      .field("rewardMessageText", &DailyRewards::rewardMessageText)
      .field("rewardMessageImage", &DailyRewards::rewardMessageImage)
      .field("countdownText", &DailyRewards::countdownText)
      .field("loadingPage", &DailyRewards::loadingPage);
}

// Decides from stored values alone, touching no widgets or preferences. In the result, available
// is the 1-based day to claim, or 0 for none, and lastClaimed is the last day to draw as claimed.
DailyRewards::Due DailyRewards::Evaluate(int lastReward, const std::string& lastRewardTime, TimePoint now, int days) {
  Due due;
  due.lastClaimed = lastReward;
  const auto last = RoundTripTime::parse(lastRewardTime);
  if (!last) {
    // Never claimed, or a stored time that cannot be read: a fresh calendar.
    if (!lastRewardTime.empty()) vt::logLine("LastRewardTime '" + lastRewardTime + "' is not a time; the calendar starts again");
    return {1, 0};
  }
  const double hoursSince = duration<double, std::ratio<3600>>(now - *last).count();
  vt::logLine(" Last claim was " + std::to_string(static_cast<long long>(hoursSince)) + " hours ago.");
  if (hoursSince < 0) return {0, std::clamp(lastReward, 0, days)};  // a clock set back pays nothing extra
  // Whole days are cut off, not rounded: 23.9 hours gives 0 and pays nothing yet, 30 hours gives 1
  // and offers the next day, and 48 hours gives 2, which breaks the run and offers day 1 again.
  const long long wholeDays = static_cast<long long>(hoursSince / 24);
  if (wholeDays == 0) return {0, std::clamp(lastReward, 0, days)};
  if (wholeDays == 1 && lastReward >= 0 && lastReward < days) {
    due.available = lastReward + 1;
    vt::logLine(" Player can claim prize " + std::to_string(due.available));
    return due;
  }
  // The table's last day was claimed (or a day beyond a shortened table): round again from day 1.
  if (wholeDays >= 2) vt::logLine(" Prize reset ");
  return {1, 0};
}

int DailyRewards::dayCount() const { return static_cast<int>(rewardAmounts.size()); }

// The stored claim time, the due check and the countdown all use this clock, so they compare like
// with like.
DailyRewards::TimePoint DailyRewards::now() const { return engine().clock().now(); }

void DailyRewards::start() {
  moveOnOnce_ = true;
  closeButton.setActive(false);
  rewardMessage.setActive(false);
  Refresh();
}

void DailyRewards::Refresh() {
  vt::PreferenceStore& prefs = engine().prefs();
  due_ = Evaluate(prefs.getInt(DailyRewardKeys::kLastReward, 0), prefs.getString(DailyRewardKeys::kLastRewardTime),
                  now(), dayCount());
  // Claim indexes rewardAmounts with this day and checks only that it is at least 1, so the upper
  // limit is kept here. With 0 days Evaluate still returns day 1, and 1 > 0 turns that into
  // nothing due.
  if (due_.available > dayCount()) due_.available = 0;  // an empty table has nothing to give
  for (int i = 0; i < static_cast<int>(dayItems.size()); ++i) ShowDay(i);
  const bool due = due_.available > 0;
  claimButton.setActive(due);
  closeButton.setActive(!due);
  if (due && countdownText) countdownText->setKey("menus.claim_reward");
  readyToClaim_ = due;
  // The calendar scrolls to the day that is due, on a window too narrow for the whole row.
  if (due && due_.available <= static_cast<int>(dayItems.size()))
    if (vt::SceneObject* card = dayItems[due_.available - 1].get())
      if (vt::UiSystem* ui = engine().service<vt::UiSystem>()) ui->scrollToCentre(*card);
}

// Each card is in one of three states. With day 3 claimed and day 4 due, cards 1 to 3 show
// Claimed, card 4 Ready and the rest Later. A child the card lacks is skipped.
void DailyRewards::ShowDay(int i) {
  vt::SceneObject* item = dayItems[i].get();
  if (!item) return;
  const int day = i + 1;
  const bool claimed = day <= due_.lastClaimed && day != due_.available;
  const bool ready = day == due_.available;
  if (vt::SceneObject* o = item->findChild("Day"))
    if (auto* t = o->getComponent<vt::Text>()) t->setKey("menus.day_n", {std::to_string(day)});
  if (vt::SceneObject* o = item->findChild("Amount"))
    if (auto* t = o->getComponent<vt::Text>(); t && i < dayCount()) t->setText(std::to_string(rewardAmounts[i]));
  if (vt::SceneObject* o = item->findChild("Claimed")) o->setActive(claimed);
  if (vt::SceneObject* o = item->findChild("Ready")) o->setActive(ready);
  if (vt::SceneObject* o = item->findChild("Later")) o->setActive(!claimed && !ready);
}

void DailyRewards::Claim() {
  // Refresh sets available to 0 after a claim, so a second press stops here before anything is
  // paid.
  if (due_.available < 1) {
    vt::logError("Error! The player is trying to claim the same reward twice.");
    return;
  }
  const int d = due_.available;
  const int i = d - 1;
  const std::string unit = i < static_cast<int>(rewardUnits.size()) ? rewardUnits[i] : std::string();
  const int amount = rewardAmounts[i];
  const vt::Localization* texts = engine().service<vt::Localization>();
  if (rewardMessageText) {
    // A unit that the texts know is translated, in the form for its count; otherwise it is shown
    // as it stands after the number. An amount below 1 marks a reward with no quantity, and only
    // the unit is named.
    if (amount >= 1) {
      const std::string what = std::to_string(amount);
      rewardMessageText->setKey("menus.you_got_amount",
                                {texts && texts->has(unit) ? texts->translateCount(unit, amount, {what}) : what + " " + unit});
    } else {
      rewardMessageText->setKey("menus.you_got_unit", {texts && texts->has(unit) ? texts->translate(unit) : unit});
    }
  }
  if (rewardMessageImage && i < static_cast<int>(rewardPictures.size())) rewardMessageImage->texture = rewardPictures[i];
  rewardMessage.setActive(true);
  vt::logLine(" Reward [" + unit + "] Claimed!");

  vt::PreferenceStore& prefs = engine().prefs();
  prefs.setInt(DailyRewardKeys::kLastReward, d);
  const int cash = game::addCoins(prefs, Constants::CASHTOEARN, game::CoinReason::DailyReward);
  vt::logLine(std::to_string(cash));
  prefs.setString(DailyRewardKeys::kLastRewardTime, RoundTripTime::format(now()));
  prefs.setString(DailyRewardKeys::kDebugTime, RoundTripTime::formatSpan(engine().clock().offset()));
  // Refresh reads the preferences again, so the day and the time must both be stored first. With
  // the claim only just made, Evaluate finds 0 whole days, and the card turns from Ready to
  // Claimed.
  Refresh();
  readyToClaim_ = false;
}

void DailyRewards::update() {
  if (readyToClaim_) {
    loadingPage.setActive(false);
    return;
  }
  const auto last = RoundTripTime::parse(engine().prefs().getString(DailyRewardKeys::kLastRewardTime));
  // A missing or unreadable claim time counts as no time left, which sends the page straight to
  // Refresh. The 24 hours match the first whole day in Evaluate.
  const auto left = last ? *last + hours(24) - now() : system_clock::duration::zero();
  if (left <= system_clock::duration::zero()) {
    // The wait may run out while the page is open; Refresh then offers the reward without a new
    // visit.
    Refresh();
    if (readyToClaim_) {
      loadingPage.setActive(false);
      return;
    }
  }
  if (countdownText && left > system_clock::duration::zero()) {
    const long long s = duration_cast<seconds>(left).count();
    char clock[64];
    // Hours are not wrapped at 24, as a clock set back can leave a longer wait. 18187 seconds
    // gives 18187 / 3600 = 5, 303 % 60 = 3 and 18187 % 60 = 7, shown as 05:03:07.
    std::snprintf(clock, sizeof clock, "%02lld:%02lld:%02lld", s / 3600, (s / 60) % 60, s % 60);
    countdownText->setKey("menus.come_back_in", {clock});
  }
  // Reached on the first frame with nothing to claim: right after opening when no reward is due,
  // or on the next update after Claim.
  if (moveOnOnce_) {
    moveOnOnce_ = false;
    moveOn();
  }
}

void DailyRewards::CloseRewardMessage() { rewardMessage.setActive(false); }

void DailyRewards::Close() {
  loadingPage.setActive(true);
  moveOn();
}

void DailyRewards::CloseWindow() { Close(); }

void DailyRewards::moveOn() {
  // The one-shot move and a close control in the same visit must not start two loads.
  if (leaving_) return;
  leaving_ = true;
  startRoutine(StaticDataHandler::LoadYourAsyncScene("Menu"), "LoadYourAsyncScene");
}
