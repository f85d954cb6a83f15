/*
 * Steps the engine through one autopilot attempt and turns the result into printed text and an
 * exit status. runAttempt drives frames and reads the outcome from the AttemptWatch it finds in
 * the scene. runAutoplay and runDemo wrap it, and differ in whether lines are echoed live.
 * Run.engine must already be prepared, with the level scene chosen.
 */
#include "app/autoplay_run.h"

#include <cstdio>

#include "game/level/AttemptWatch.h"
#include "game/level/Car_Manager.h"
#include "game/content/LevelContent.h"
#include "game/state/StaticDataHandler.h"

namespace app {

namespace {

// Longest a free-mode attempt may take, and how long past its own time a career attempt may go
// on (the finish glide and the page take a few seconds; the clock itself decides a slow run).
constexpr double kFreeModeLimit = 600;
constexpr double kPastLevelTime = 30;

// Measured in game time: a level time of 120 gives 150 seconds, while free mode gets a flat 600.
double attemptLimit(vt::Engine& e) {
  if (e.prefs().getInt(ProgressKeys::kFreemode, 0) == 1) return kFreeModeLimit;
  return game::levelContent().levelTime(StaticDataHandler::instance().SelectedLevel) + kPastLevelTime;
}

}  // namespace

AttemptResult runAttempt(Run& run, bool echo) {
  vt::Engine& e = *run.engine;
  AttemptResult result;
  AttemptWatch* watch = nullptr;
  const double start = e.time().time(), realStart = e.time().unscaledTime(), limit = attemptLimit(e);
  while (e.time().time() - start < limit) {
    e.frame(vt::Time::kFixedFrame);
    // The watch may not exist until some frames have run, so the search repeats until it succeeds.
    // Lines recorded before then are printed first, then onLine takes over, so none is lost or
    // printed twice.
    if (!watch && (watch = e.findObjectOfType<AttemptWatch>()) && echo) {
      for (const std::string& line : watch->lines()) std::printf("%s\n", line.c_str());  // the first frame's
      watch->onLine = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
    }
    if (watch && watch->decided()) break;
  }
  if (!watch) {
    result.verdict = "the level scene did not start";
    return result;
  }
  // Giving up comes before the outcome and verdict are read, so they can reflect the timeout.
  if (!watch->decided()) watch->giveUp("still driving after " + std::to_string(static_cast<int>(limit)) + " s");
  result.passed = watch->outcome() == AttemptWatch::Outcome::Passed;
  result.verdict = watch->verdict();
  result.lines = watch->lines();
  result.gameSeconds = e.time().time() - start;
  result.realSeconds = e.time().unscaledTime() - realStart;
  return result;
}

namespace {

std::string whatWasPlayed(vt::Engine& e) {
  bool freeMode = e.prefs().getInt(ProgressKeys::kFreemode, 0) == 1;
  std::string what = freeMode ? "free mode" : "level " + std::to_string(StaticDataHandler::instance().SelectedLevel);
  // runDemo asks before its first frame, when there may be no car yet; the name is then left out.
  if (Car_Manager* car = Car_Manager::instance) what += ", " + car->gameObject().name();
  return what;
}

}  // namespace

int runAutoplay(Run& run) {
  AttemptResult r = runAttempt(run, false);
  std::printf("%s: %s: %s\n", whatWasPlayed(*run.engine).c_str(), r.passed ? "passed" : "failed", r.verdict.c_str());
  return r.passed ? 0 : 1;
}

int runDemo(Run& run) {
  std::printf("Demo: the autopilot drives %s.\n", whatWasPlayed(*run.engine).c_str());
  AttemptResult r = runAttempt(run, true);
  std::printf("Demo over after %.1f s of game time: %s.\n", r.gameSeconds, r.passed ? "level complete" : r.verdict.c_str());
  return r.passed ? 0 : 1;
}

}  // namespace app
