#include "app/menu_demo.h"

#include <cstdio>
#include <functional>
#include <string>

#include "app/autoplay_run.h"
#include "game/menus/MenuScript.h"
#include "game/state/Coins.h"
#include "game/state/StaticDataHandler.h"

namespace app {

namespace {

class Road {
 public:
  explicit Road(Run& run) : run_(run), e_(*run.engine) {}

  void say(const std::string& what) { std::printf("%7.1f s  %s\n", e_.time().unscaledTime(), what.c_str()); }

  // Frames at the fixed step until `done` holds, for at most `seconds`.
  bool until(const std::function<bool()>& done, double seconds) {
    const double end = e_.time().unscaledTime() + seconds;
    while (!done()) {
      if (e_.time().unscaledTime() > end || e_.app().quitRequested()) return false;
      e_.frame(vt::Time::kFixedFrame);
    }
    return true;
  }
  bool scene(const char* name, double seconds) {
    return until([&] { return e_.scenes().activeScene() == name; }, seconds);
  }
  // A tap at the middle of the object, through the same hit-test as a finger.
  bool press(const std::string& path) {
    vt::SceneObject* o = e_.resolve(path);
    vt::ScreenRect r;
    if (!o || !o->activeInHierarchy() || !run_.ui->screenRect(*o, r)) return fail("nothing to press at " + path);
    vt::PressOutcome out = run_.ui->click(r.centerX(), r.centerY());
    if (out.kind != vt::PressOutcome::Kind::Pressed) return fail(path + " did not take the press");
    e_.frame(vt::Time::kFixedFrame);
    return true;
  }
  bool fail(const std::string& why) {
    std::printf("Demo stopped: %s.\n", why.c_str());
    return false;
  }
  vt::Engine& engine() { return e_; }

 private:
  Run& run_;
  vt::Engine& e_;
};

bool take(Road& road, Run& run) {
  vt::Engine& e = road.engine();
  road.say("launch: the logo, then the loading bar while the first ad loads");
  if (!road.scene("StartScene", 30)) return road.fail("the start screen did not come");
  road.say("start screen: START");
  if (!road.press("Canvas/StartPanel/StartBtn")) return false;
  if (!road.scene("DailyReward", 10)) return road.fail("the daily reward did not come");
  // The calendar shows once its loading cover is down; with nothing due it goes on by itself.
  road.until([&] { return !e.find("Canvas/LoadingPage") || e.scenes().activeScene() != "DailyReward"; }, 2);
  if (e.find("Canvas/CalendarPage/ClaimBtn")) {
    if (!road.press("Canvas/CalendarPage/ClaimBtn")) return false;
    road.say("daily reward: day " + std::to_string(e.prefs().getInt("LastReward", 0)) + " claimed, coins " +
             std::to_string(game::coins(e.prefs())));
  } else {
    road.say("daily reward: nothing due today");
  }
  if (!road.scene("Menu", 10)) return road.fail("the menu did not come");
  road.until([] { return false; }, 0.5);
  road.say("menu: PLAY, then Career");
  if (!road.press("Canvas/Menupage/Playbtn") || !road.press("Canvas/ThemeSelectionPage/CareerBtn")) return false;
  road.say("level page: level 1");
  if (!road.press("Canvas/Levelselectionpage/LevelsScroll/Content/LevelIcon1")) return false;
  if (!road.until([&] { return e.scenes().activeScene() == "Game_Scene" || e.scenes().activeScene() == "MyCarSelection"; }, 10))
    return road.fail("no level after the level page");
  if (e.scenes().activeScene() == "MyCarSelection") {
    // The showroom opens on the player's car (the first car is theirs from the start) once its
    // loading cover is down.
    road.until([&] { return !e.find("Canvas/LoadingPage"); }, 3);
    road.until([] { return false; }, 0.2);
    road.say("showroom: PLAY with the first car");
    if (!road.press("Canvas/PlayBtn")) return false;
    if (!road.until([&] { return e.scenes().activeScene() != "MyCarSelection"; }, 10))
      return road.fail("no level after the showroom");
  }
  road.say("the autopilot drives level " + std::to_string(StaticDataHandler::instance().SelectedLevel));
  AttemptResult attempt = runAttempt(run, true);
  if (!attempt.passed) return road.fail("level not passed: " + attempt.verdict);
  road.say("level complete: next");
  // The complete page's next leads to the menu's level page; a build without that page does
  // what it does, so the road still ends where a player's would.
  if (vt::Behaviour* page = e.findBehaviour("Complete_Page"); page && page->classInfo().findMethod("next")) {
    page->callMethod("next");
  } else {
    StaticDataHandler::instance().ApplyProgress(StaticDataHandler::instance().SelectedLevel);
    MenuScript::from_completepage = true;
    e.scenes().loadSceneAsync("Menu");
  }
  if (!road.scene("Menu", 15)) return road.fail("the menu did not come back");
  road.until([] { return false; }, 0.2);
  vt::SceneObject* page = e.find("Canvas/Levelselectionpage");
  if (!page) return road.fail("the menu opened without its level page");
  const int unlocked = StaticDataHandler::instance().GetUnlockedLevels();
  road.say("back on the level page: levels 1 to " + std::to_string(unlocked) + " open");
  return unlocked >= 2;
}

}  // namespace

int runMenuDemo(Run& run) {
  std::printf("Demo: a player's road from launch to level 1 and back, driven by the autopilot.\n");
  Road road(run);
  const bool ok = take(road, run);
  std::printf("Demo %s.\n", ok ? "over: level 2 is open" : "did not finish the road");
  return ok ? 0 : 1;
}

}  // namespace app
