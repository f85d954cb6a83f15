// Automation scripts: checked whole before they run, stop at the first failed check.
#include "engine/core/automation.h"

#include "test_support.h"

namespace {

struct Panel : vt::Behaviour {
  VT_BEHAVIOUR(Panel)
 public:
  int opened = 0;
  void open() {
    ++opened;
    engine().prefs().setInt("opened", opened);
  }
  static void bind(vt::Bindings<Panel>& b) { b.method("open", &Panel::open); }
};

class Scripts : public vt::test::EngineTest {
 protected:
  vt::ScriptCommands commands;
};

TEST_F(Scripts, LoadRejectsUnknownCommandsAndBadUsageWithTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  for (Case c : {Case{"wait 1\nfly away\n", "2: unknown command 'fly'"},
                 Case{"# comment\n\nexpect pref int totalcash\n", "3: usage: expect pref"},
                 Case{"echo \"open quote\n", "1: unterminated quote"}}) {
    vt::ScriptRunner r(commands);
    std::string error;
    EXPECT_FALSE(r.loadText(c.text, error));
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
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
  EXPECT_EQ(vt::runScriptHeadless(e(), r), 1);
  EXPECT_NE(r.failure().find("line 7"), std::string::npos) << r.failure();
  EXPECT_NE(r.failure().find("opened is 1"), std::string::npos) << r.failure();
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
  ASSERT_TRUE(r.loadText("key escape tap\nframes 5\n", error));
  EXPECT_EQ(vt::runScriptHeadless(e(), r), 0);
  EXPECT_EQ(w.backs, 1);
  EXPECT_FALSE(e().input().getKey("escape"));
}

}  // namespace
