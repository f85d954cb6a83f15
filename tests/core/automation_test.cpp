// Automation scripts: checked whole before they run, stop at the first failed check.
#include "engine/automation/automation.h"

#include "test_support.h"

namespace {

// Runs automation scripts against a headless engine and checks parsing, execution and the reported
// failure. Panel is the scripts' target: its open method counts calls and copies the count into a
// preference, because that is what a script can check with an expect command, while show records
// the page it was given. Scripts are loaded into a runner first, which reports errors by line, and
// only then run frame by frame.
struct Panel : vt::Behaviour {
  VT_BEHAVIOUR(Panel)
 public:
  int opened = 0;
  int page = -1;
  void open() {
    ++opened;
    engine().prefs().setInt("opened", opened);
  }
  void show(int p) { page = p; }
  static void bind(vt::Bindings<Panel>& b) { b.method("open", &Panel::open).method("show", &Panel::show); }
};

class Scripts : public vt::test::EngineTest {
 protected:
  // Handed to every runner in these tests.
  vt::ScriptCommands commands;
};

TEST_F(Scripts, LoadRejectsUnknownCommandsAndBadUsageWithTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  for (Case c : {Case{"wait 1\nfly away\n", "2: unknown command 'fly'"},
                 Case{"# comment\n\nexpect pref int totalcash\n", "3: usage: expect pref"},
                 Case{"echo \"open quote\n", "1: unterminated quote"},
                 // Values out of range are usage errors too, found before anything runs.
                 Case{"wait 1e300\n", "1: seconds from 0 to"},
                 Case{"wait -1\n", "1: seconds from 0 to"},
                 Case{"wait nan\n", "1: not a number of seconds"},
                 Case{"frames 4294967296\n", "1: a whole number of frames"},
                 Case{"frames 2.5\n", "1: a whole number of frames"},
                 Case{"set pref int totalcash 1e10\n", "1: not a whole number from"},
                 Case{"set pref int totalcash 0.5\n", "1: not a whole number from"},
                 Case{"set pref float volume 1e39\n", "1: beyond a float"},
                 Case{"set pref bool x 1\n", "1: int, float or string"}}) {
    vt::ScriptRunner r(commands);
    std::string error;
    EXPECT_FALSE(r.loadText(c.text, error));
    // Searching backwards from position 0 can only match at the start, so this is a prefix check
    // and the rest of the message is free to vary.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

TEST_F(Scripts, ValuesAtTheEdgesOfTheirRangesAreTaken) {
  vt::ScriptRunner r(commands);
  std::string error;
  // Both ends of the 32-bit range are accepted, and so are waits of zero length.
  ASSERT_TRUE(r.loadText("set pref int a 2147483647\nset pref int b -2147483648\nframes 0\nwait 0\n", error)) << error;
  EXPECT_EQ(vt::runScriptHeadless(e(), r), 0);
  EXPECT_EQ(e().prefs().getInt("a"), INT32_MAX);
  EXPECT_EQ(e().prefs().getInt("b"), INT32_MIN);
}

TEST_F(Scripts, AMethodArgumentThatIsNotAWholeNumberIsLoggedNotTakenAsZero) {
  Panel& panel = e().createObject("Canvas").addComponent<Panel>();
  struct Case { const char* arg; int page; bool logged; };
  // An empty argument arrives as 0 without a log line, while text that is no whole number, or one
  // too large, must leave the page alone.
  for (Case c : {Case{"7", 7, false}, Case{"", 0, false}, Case{"-3", -3, false}, Case{"seven", -1, true},
                 Case{"99999999999", -1, true}, Case{"4x", -1, true}}) {
    // Starting from -1 tells a call that never happened apart from one that passed 0. The log is
    // cleared as well, so that a message from an earlier case cannot satisfy this one.
    panel.page = -1;
    e().log().clearMemory();
    panel.callMethod("show", c.arg);
    EXPECT_EQ(panel.page, c.page) << c.arg;
    EXPECT_EQ(e().log().contains("Panel.show: the argument"), c.logged) << c.arg;
  }
}

TEST_F(Scripts, RunsCommandsFrameByFrameAndReportsTheFailedLine) {
  e().createObject("Canvas").addComponent<Panel>();
  vt::ScriptRunner r(commands);
  std::string error;
  ASSERT_TRUE(r.loadText("call Panel.open\n"
                         "wait 0.5\n"
                         "expect pref int opened 1\n"
                         "set pref string IsFirst \"not yet\"\n"
                         "expect pref string IsFirst \"not yet\"\n"
                         "expect active Canvas\n"
                         "expect pref int opened 2   # fails\n"
                         "expect pref int opened 1\n",
                         error))
      << error;
  // The runner returns 1 for a failed check; the passing scripts in the other tests return 0.
  EXPECT_EQ(vt::runScriptHeadless(e(), r), 1);
  EXPECT_NE(r.failure().find("line 7"), std::string::npos) << r.failure();
  EXPECT_NE(r.failure().find("opened is 1"), std::string::npos) << r.failure();
  // Half a second in 30 frames means 1/60 s per frame, and that the other commands used up no
  // frames of their own.
  EXPECT_EQ(e().time().frameCount(), 30u);  // the half second passed at the fixed step
}

TEST_F(Scripts, KeyTapIsDownForExactlyOneFrame) {
  struct BackWatcher : vt::Behaviour {
    VT_BEHAVIOUR(BackWatcher)
   public:
    int backs = 0;
    void update() override { backs += engine().input().backPressed() ? 1 : 0; }
  };
  auto& w = e().createObject("W").addComponent<BackWatcher>();
  vt::ScriptRunner r(commands);
  std::string error;
  // The extra frames give the watcher's update more chances to count, so a press seen for longer
  // than one frame would raise the total above 1.
  ASSERT_TRUE(r.loadText("key escape tap\nframes 5\n", error));
  EXPECT_EQ(vt::runScriptHeadless(e(), r), 0);
  EXPECT_EQ(w.backs, 1);
  EXPECT_FALSE(e().input().getKey("escape"));
}

}  // namespace
