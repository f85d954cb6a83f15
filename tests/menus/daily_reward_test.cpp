// The daily reward: which day is due after how long, what a claim pays, how the scene moves on,
// stored values that are broken, and the reminder a day ahead.
#include "menus_fixture.h"

#include "engine/automation/automation.h"
#include "engine/ui/widgets.h"
#include "game/menus/DailyRewards.h"
#include "game/menus/RoundTripTime.h"

namespace vt::test {
namespace {

using std::chrono::hours;

// Every age and expected time below counts from this fixed instant, 12:00 UTC, so the results
// don't depend on the day the tests run.
const WallClock::TimePoint kNoon = std::chrono::sys_days(std::chrono::year{2026} / 12 / 24) + hours(12);

TEST(DailyRewardRules, TheDayDueFollowsTheHoursSinceTheLastClaim) {
  ScopedLog log;
  struct Case {
    const char* what;
    int lastReward;
    std::string lastTime;  // empty: never claimed
    double hoursLater;
    // An available day of 0 means nothing is due. A lastClaimed of 0 means the streak is gone and
    // the calendar starts over.
    int available, lastClaimed;
  };
  const std::string claimed = RoundTripTime::format(kNoon);
  // The last claim stays at noon and only "now" moves. After 5 hours nothing is due, after 30 or
  // 47 the next day is, and after 60 the streak is lost and day 1 returns. A clock set back keeps
  // the streak but offers nothing, while a stored day outside the table or an unreadable time
  // starts over. In the offset case 14:00 at +02:00 is 12:00 UTC, so 30 hours have passed and day
  // 4 is due.
  const Case cases[] = {
      {"first launch ever", 0, "", 0, 1, 0},
      {"5 hours after day 3", 3, claimed, 5, 0, 3},
      {"30 hours after day 3", 3, claimed, 30, 4, 3},
      {"60 hours after day 3", 3, claimed, 60, 1, 0},
      {"30 hours after the last day", 7, claimed, 30, 1, 0},
      {"47 hours after day 6", 6, claimed, 47, 7, 6},
      {"a stored day beyond the table", 12, claimed, 30, 1, 0},
      {"a stored day below zero", -3, claimed, 30, 1, 0},
      {"the clock set back a day and a half", 3, claimed, -36, 0, 3},
      {"a stored time that is not a time", 3, "yesterday", 30, 1, 0},
      {"a stored time with an offset", 3, "2026-12-24T14:00:00.0000000+02:00", 30, 4, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The hours are a double, so they can be fractional or negative; the cast brings them to the
    // clock's own tick before they are added. The last argument of Evaluate, 7, is the length of
    // the table: after day 7 comes day 1, not day 8.
    const auto now = kNoon + std::chrono::duration_cast<WallClock::Duration>(std::chrono::duration<double, std::ratio<3600>>(c.hoursLater));
    DailyRewards::Due due = DailyRewards::Evaluate(c.lastReward, c.lastTime, now, 7);
    EXPECT_EQ(due.available, c.available);
    EXPECT_EQ(due.lastClaimed, c.lastClaimed);
  }
}

TEST(DailyRewardRules, RoundTripTimesReadBackAsWritten) {
  // 1234 ms is one second and 234 ms, written with seven decimals as 01.2340000.
  const auto t = kNoon + std::chrono::milliseconds(1234);
  EXPECT_EQ(RoundTripTime::format(t), "2026-12-24T12:00:01.2340000Z");
  EXPECT_EQ(RoundTripTime::parse(RoundTripTime::format(t)), t);
  // In turn: empty, month 13, 30 February, a space for the T, hour 25, a point without digits, an
  // offset cut short and a doubled Z.
  for (const char* bad : {"", "2026-13-01T00:00:00Z", "2026-02-30T00:00:00Z", "2026-12-24 12:00:00",
                          "2026-12-24T25:00:00Z", "2026-12-24T12:00:00.Z", "2026-12-24T12:00:00+2", "2026-12-24T12:00:00ZZ"})
    EXPECT_FALSE(RoundTripTime::parse(bad)) << bad;
  // 30 hours are one day and six hours; the day part is left out when it is zero, as the empty
  // span shows.
  EXPECT_EQ(RoundTripTime::formatSpan(std::chrono::hours(30)), "1.06:00:00");
  EXPECT_EQ(RoundTripTime::formatSpan({}), "00:00:00");
}

class DailyRewardTest : public MenusTest {
 protected:
  // The clock is pinned before a test runs its first frame, so the calendar is judged at noon and
  // not at the real time.
  void SetUp() override {
    MenusTest::SetUp();
    start("DailyReward");
    e().clock().pin(kNoon);
  }
  // Stores a claim of the given age, then loads the scene again, because SetUp has already started
  // it without one. The caller still has to run a frame before looking at the cards.
  void claimedBefore(int day, double hoursAgo) {
    e().prefs().setInt("LastReward", day);
    e().prefs().setString("LastRewardTime", RoundTripTime::format(kNoon - std::chrono::duration_cast<WallClock::Duration>(
                                                                         std::chrono::duration<double, std::ratio<3600>>(hoursAgo))));
    e().scenes().switchNow("DailyReward");
  }
  // Looked up at each call, since claimedBefore loads the scene anew. The result is dereferenced
  // unchecked, so the calendar's scene must be the active one.
  DailyRewards& calendar() { return *e().findObjectOfType<DailyRewards>(); }
  int coins() { return e().prefs().getInt("totalcash", 0); }
  // The state is the name of a child of the day's card: Ready, Later or Claimed.
  bool shows(const std::string& day, const char* state) { return active("Canvas/CalendarPage/Days/" + day + "/" + state); }
};

TEST_F(DailyRewardTest, TheFirstClaimPaysAThousandAndTheMenuFollowsInTheNextFrame) {
  frames(1);
  EXPECT_FALSE(active("Canvas/LoadingPage"));
  EXPECT_TRUE(shows("Day1", "Ready"));
  EXPECT_TRUE(shows("Day2", "Later"));
  ASSERT_TRUE(press("Canvas/CalendarPage/ClaimBtn"));
  EXPECT_EQ(coins(), 1000);
  EXPECT_EQ(e().prefs().getInt("LastReward", 0), 1);
  EXPECT_EQ(e().prefs().getString("LastRewardTime"), RoundTripTime::format(kNoon));
  EXPECT_EQ(e().prefs().getString("DebugTime"), "00:00:00");
  EXPECT_TRUE(active("Canvas/RewardMessage"));
  EXPECT_EQ(e().find("Canvas/RewardMessage/Panel/Message")->getComponent<Text>()->shown(), "You got 1000 Coins!");
  EXPECT_EQ(logged("claimbtn"), 1);
  EXPECT_TRUE(shows("Day1", "Claimed"));

  // Claim is called directly, with no frame in between, so the calendar itself has to refuse: the
  // coins stay at 1000 and one error is logged.
  calendar().Claim();  // a second press in the same frame
  EXPECT_EQ(coins(), 1000);
  EXPECT_EQ(logged("ERROR: Error! The player is trying to claim the same reward twice."), 1);
  EXPECT_GT(untilScene("Menu", 0.1), 0);
}

// On a window too narrow for the row of seven (a square one), the calendar opens on the day that
// is due, whole; at 4:3 and wider every card is whole anyway.
TEST_F(DailyRewardTest, TheCalendarScrollsToTheDayThatIsDue) {
  for (int w : {720, 1024}) {
    run->ui->setScreenSize(w, w == 720 ? 720 : 768);
    for (int due : {1, 4, 7}) {
      // The keys have to go, because the previous width left day 6 stored from its last round.
      if (due == 1) {  // a fresh calendar
        e().prefs().deleteKey("LastReward");
        e().prefs().deleteKey("LastRewardTime");
        e().scenes().switchNow("DailyReward");
      } else {
        // For day 4 this stores day 3 as claimed 30 hours ago, inside the span in which the next
        // day is due.
        claimedBefore(due - 1, 30);
      }
      frames(1);
      const std::string card = "Canvas/CalendarPage/Days/Day" + std::to_string(due);
      ASSERT_TRUE(active(card + "/Ready")) << due;
      ScreenRect r;
      ASSERT_TRUE(run->ui->screenRect(*e().find(card), r));
      EXPECT_GE(r.x0, 0) << w << ": day " << due;
      EXPECT_LE(r.x1, w) << w << ": day " << due;
    }
  }
}

TEST_F(DailyRewardTest, NothingDueGoesOnToTheMenuAtOnceWithTheCountdown) {
  claimedBefore(3, 5);
  frames(1);
  EXPECT_FALSE(active("Canvas/CalendarPage/ClaimBtn"));
  EXPECT_TRUE(active("Canvas/CalendarPage/CloseBtn"));
  EXPECT_TRUE(shows("Day3", "Claimed"));
  EXPECT_TRUE(shows("Day4", "Later"));
  // 24 hours less the 5 that have passed leaves 19.
  EXPECT_EQ(e().find("Canvas/CalendarPage/Countdown")->getComponent<Text>()->shown(),
            "Come back in 19:00:00 for your next reward");
  EXPECT_GT(untilScene("Menu", 0.1), 0);
  EXPECT_EQ(coins(), 0);
}

TEST_F(DailyRewardTest, ADayLaterTheNextDayIsDueAndTwoDaysLaterDayOne) {
  claimedBefore(3, 30);
  frames(1);
  EXPECT_EQ(calendar().availableReward(), 4);
  EXPECT_TRUE(shows("Day4", "Ready"));
  EXPECT_TRUE(shows("Day3", "Claimed"));
  claimedBefore(3, 60);
  frames(1);
  EXPECT_EQ(calendar().availableReward(), 1);
  // With the streak lost, day 3 no longer counts as claimed, though it is still the stored day.
  EXPECT_TRUE(shows("Day3", "Later"));
}

TEST_F(DailyRewardTest, TheCalendarTurnsReadyWhenTheDayComesWhileItIsOpen) {
  claimedBefore(2, 23.99);
  // 23.99 and 0.02 hours make 24.01, just past the day. The clock has to move before the first
  // frame, since a calendar with nothing due goes on to the menu.
  e().clock().advanceHours(0.02);  // the day comes before the first frame looks
  frames(1);
  EXPECT_EQ(calendar().availableReward(), 3);
  EXPECT_TRUE(active("Canvas/CalendarPage/ClaimBtn"));
  EXPECT_EQ(e().scenes().activeScene(), "DailyReward");
}

TEST_F(DailyRewardTest, ATableEntryOf500ShowsItsAmountAndStillPaysAThousand) {
  // Index 0 is day 1. The message takes its amount from this table, the payment doesn't.
  calendar().rewardAmounts[0] = 500;
  frames(1);
  ASSERT_TRUE(press("Canvas/CalendarPage/ClaimBtn"));
  EXPECT_EQ(e().find("Canvas/RewardMessage/Panel/Message")->getComponent<Text>()->shown(), "You got 500 Coins!");
  EXPECT_EQ(coins(), 1000);
}

TEST_F(DailyRewardTest, BrokenStoredValuesReadAsAFreshCalendarAndPayOnce) {
  e().prefs().setInt("LastReward", 99);
  e().prefs().setString("LastRewardTime", "not a time");
  e().scenes().switchNow("DailyReward");
  frames(1);
  EXPECT_EQ(calendar().availableReward(), 1);
  ASSERT_TRUE(press("Canvas/CalendarPage/ClaimBtn"));
  // The second press finds nothing to press, so the reward is paid once.
  ASSERT_FALSE(press("Canvas/CalendarPage/ClaimBtn"));
  EXPECT_EQ(coins(), 1000);
}

TEST_F(DailyRewardTest, ScriptsMoveTheClock) {
  claimedBefore(1, 0);
  ScriptCommands commands;
  ScriptRunner script(commands);
  std::string error;
  // The clock moves before the scene is loaded, so the new calendar sees a claim 30 hours old and
  // offers day 2.
  ASSERT_TRUE(script.loadText("clock advance 30\nscene DailyReward\nframes 1\n", error)) << error;
  EXPECT_EQ(runScriptHeadless(e(), script), 0);
  EXPECT_EQ(calendar().availableReward(), 2);
  // The bad number may be refused on loading or on running; the script is run only if it loaded.
  ASSERT_FALSE(script.loadText("clock advance soon\n", error) && runScriptHeadless(e(), script) == 0);
}

TEST_F(DailyRewardTest, TheReminderIsReplacedEachTimeItsObjectStarts) {
  frames(1);
  ASSERT_EQ(reminders().pending().size(), 1u);
  e().clock().advanceHours(1);
  e().scenes().switchNow("DailyReward");
  frames(1);
  ASSERT_EQ(reminders().pending().size(), 1u);
  const auto& pending = reminders().pending().front();
  // The one reminder left is the second start's, set at 13:00; the first was cancelled. Each start
  // cancels once, hence the count of two below.
  EXPECT_EQ(pending.scheduledAt, kNoon + hours(1));
  EXPECT_EQ(pending.notification.delay, hours(24));
  EXPECT_EQ(pending.notification.id, 0);
  EXPECT_EQ(pending.notification.title, "Vantrova");
  EXPECT_EQ(reminders().cancelCount(), 2);
}

TEST(SystemdReminder, RunsTheNotifierThroughAUserTimerWithCheckedArguments) {
  LocalNotification n;
  n.id = 0;
  n.title = "Vantrova";
  n.message = "Come back; it's waiting";
  n.delay = std::chrono::hours(24);
  n.largeIcon = "app_icon";
  const std::vector<std::string> cmd = SystemdNotifications::scheduleCommand(n);
  // 24 hours become 86400 seconds. Each argument is an element of its own, so the semicolon and
  // apostrophe in the message need no quoting, and the "--" keeps the title and message from being
  // read as options.
  const std::vector<std::string> expected = {"systemd-run", "--user", "--collect", "--quiet", "--unit=vantrova-reminder-0",
                                             "--on-active=86400", "--timer-property=AccuracySec=1min", "notify-send",
                                             "--app-name=Vantrova", "--icon=app_icon", "--", "Vantrova",
                                             "Come back; it's waiting"};
  EXPECT_EQ(cmd, expected);
  // The pattern matches the unit name above whatever its id, so cancelling needs no record of what
  // was scheduled.
  EXPECT_EQ(SystemdNotifications::cancelCommand(),
            (std::vector<std::string>{"systemctl", "--user", "stop", "vantrova-reminder-*.timer"}));

  std::string why;
  // The unchanged reminder must pass first; otherwise the refusals below would prove nothing.
  EXPECT_TRUE(SystemdNotifications::acceptable(n, why));
  // Each case changes one field of a fresh copy, so a refusal can only come from that field.
  auto refused = [&](auto change) {
    LocalNotification m = n;
    change(m);
    return !SystemdNotifications::acceptable(m, why);
  };
  EXPECT_TRUE(refused([](LocalNotification& m) { m.title = "--help"; }));
  EXPECT_TRUE(refused([](LocalNotification& m) { m.message = "two\nlines"; }));
  EXPECT_TRUE(refused([](LocalNotification& m) { m.title.clear(); }));
  EXPECT_TRUE(refused([](LocalNotification& m) { m.delay = std::chrono::seconds(0); }));
  EXPECT_TRUE(refused([](LocalNotification& m) { m.id = -1; }));
  EXPECT_TRUE(refused([](LocalNotification& m) { m.largeIcon = "../../etc/icon"; }));
  EXPECT_TRUE(refused([](LocalNotification& m) { m.message = std::string(600, 'x'); }));
}

}  // namespace
}  // namespace vt::test
