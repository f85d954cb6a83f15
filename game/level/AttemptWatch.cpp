/*
 * Follows one attempt by polling the game manager, the timer and the car on each update and
 * reporting what is new. The seen flags and the stored save point remember what was already
 * reported, so a state that lasts many frames gives one line. Verdicts go through decide(), where
 * the first one stands and ends the polling. Distances are worked out from the car's place along
 * the route when a text needs them.
 */
#include "game/level/AttemptWatch.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/scene/engine.h"
#include "game/level/Car_Manager.h"
#include "game/level/GameManager.h"
#include "game/level/Timer.h"
#include "game/content/LevelContent.h"
#include "game/content/track/TrackRoute.h"
#include "game/state/StaticDataHandler.h"
#include "game/state/PlayMode.h"

namespace {

// Looked up afresh on each call; callers test for null, which means no track.
const game::track::TrackRoute* routeOf(vt::Engine& e) { return e.findObjectOfType<game::track::TrackRoute>(); }

std::string savePointText(int k) {
  return k == 0 ? "before the first save point" : "after save point " + std::to_string(k);
}

}  // namespace

// The stored line and the one handed to onLine carry the time stamp, while the log gets the bare
// text. onLine may be left unset.
void AttemptWatch::report(const std::string& text) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "[%6.1f s] ", engine().time().time());
  lines_.push_back(stamp + text);
  vt::logLine(text);
  if (onLine) onLine(lines_.back());
}

// The first verdict wins and later calls do nothing. The outcome is set before reporting, so an
// onLine listener already sees decided() as true when the verdict line arrives.
void AttemptWatch::decide(Outcome o, const std::string& why) {
  if (decided()) return;
  outcome_ = o;
  verdict_ = why;
  report((o == Outcome::Passed ? "passed: " : "failed: ") + why);
}

void AttemptWatch::giveUp(const std::string& why) { decide(Outcome::Failed, why + ", " + whereTheCarIs()); }

float AttemptWatch::trackLength() const {
  const auto* route = routeOf(engine());
  return route ? route->length() : 0;
}

// Finds the route point nearest the car and adds up the segments before it, so the figure moves in
// whole segments and drops if the car goes back. With points every 10 m, a car 17 m along is
// nearest the third point and reads 20 m. Without a route, a car or points it is 0.
float AttemptWatch::metresDriven() const {
  const auto* route = routeOf(engine());
  Car_Manager* car = Car_Manager::instance;
  if (!route || !car || route->points.empty()) return 0;
  vt::Vec3 p = car->gameObject().transform().position();
  size_t best = 0;
  float bestD = std::numeric_limits<float>::max();
  for (size_t i = 0; i < route->points.size(); ++i) {
    float d = vt::distance(route->points[i].position, p);
    if (d < bestD) bestD = d, best = i;
  }
  float metres = 0;
  for (size_t i = 1; i <= best; ++i) metres += vt::distance(route->points[i - 1].position, route->points[i].position);
  return metres;
}

std::string AttemptWatch::whereTheCarIs() const {
  char text[96];
  std::snprintf(text, sizeof text, "%.0f m of %.0f m driven", metresDriven(), trackLength());
  return savePoint_ == 0 ? std::string(text) : text + std::string(" (") + savePointText(savePoint_) + ")";
}

void AttemptWatch::update() {
  if (decided()) return;
  vt::Engine& e = engine();
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  // Checked before anything else, since a level that cannot start may never show a page to decide
  // on.
  if (!gm->carDataProblem.empty()) {
    decide(Outcome::Failed, "the level cannot start: " + gm->carDataProblem);
    return;
  }
  const bool freeMode = game::freeModeChosen(e.prefs());

  if (!helpSeen_ && gm->helpPage.activeSelf()) {
    helpSeen_ = true;
    report("page shown: help");
  }
  static constexpr const char* kCount[] = {"3", "2", "1", "GO!"};
  // Bounded by the four flags and labels as well as by the images, so a list of another length
  // stays in range.
  for (size_t i = 0; i < 4 && i < gm->countdownImages.size(); ++i) {
    if (!countdownSeen_[i] && gm->countdownImages[i].activeSelf()) {
      countdownSeen_[i] = true;
      report(std::string("countdown: ") + kCount[i]);
    }
  }
  Timer* clock = Timer::instance;
  if (!clockSeen_ && clock && clock->canCount) {
    clockSeen_ = true;
    report("clock started: " + Timer::clockText(clock->runningTimer) + " to reach the finish");
  }
  Car_Manager* car = Car_Manager::instance;
  if (!carSeen_ && car && car->gameObject().activeInHierarchy()) {
    carSeen_ = true;
    report("car on the start line: " + car->gameObject().name());
    // The track is built before the car is put on it; without one there is nothing to drive.
    if (!routeOf(e)) {
      // A level number outside the career gets its own message; free mode and known levels are
      // told that their level file is missing or broken.
      const int level = StaticDataHandler::instance().SelectedLevel;
      const bool known = level >= 1 && level <= game::kCareerLevels;
      decide(Outcome::Failed, "no track was built for " + (freeMode ? std::string("free mode") : "level " + std::to_string(level)) +
                                  (freeMode || known ? ": its level file is missing or broken"
                                                     : ": the career has levels 1 to " + std::to_string(game::kCareerLevels)));
      return;
    }
  }
  if (car) {
    int k = car->lastSavePoint();
    // Zero is ignored, so a car whose save point reads 0 again does not wipe the last one
    // reported, which the verdict texts still name.
    if (k != savePoint_ && k != 0) {
      savePoint_ = k;
      char where[64];
      std::snprintf(where, sizeof where, ", %.0f m of %.0f m driven", metresDriven(), trackLength());
      report("save point " + std::to_string(k) + " reached" + where);
    }
    if (!finishSeen_ && car->finishReached) {
      finishSeen_ = true;
      // The time left is kept from the crossing, so the verdict does not depend on what the clock
      // shows when the complete page opens later.
      clockAtFinish_ = clock ? clock->runningTimer : 0;
      report("finish line crossed with " + Timer::clockText(clockAtFinish_) + " left");
    }
    // Read before the pages, so a car that arrives in the same frame as the complete page opens
    // still passes.
    if (!finalSeen_ && car->finalPositionReached) {
      finalSeen_ = true;
      report("car at its final position");
    }
  }

  struct PageName {
    const vt::ObjectRef& page;
    const char* name;
  };
  const PageName pages[] = {{gm->Completepage, "complete"}, {gm->failpage, "failed"},
                            {gm->WatchVid_Page, "revive"},  {gm->OutOfTimePage, "out of time"}};
  // The first open page in this order settles the attempt. Each branch decides, so update()
  // returns early from then on and the page is reported once.
  for (const PageName& p : pages) {
    if (!p.page.activeSelf()) continue;
    report(std::string("page shown: ") + p.name);
    std::string page = p.name;
    if (page == "complete") {
      if (!finalSeen_) decide(Outcome::Failed, "the complete page opened before the car reached its final position");
      else if (clockAtFinish_ <= 0) decide(Outcome::Failed, "the finish was crossed after the time ran out");
      else decide(Outcome::Passed, "level " + std::to_string(StaticDataHandler::instance().SelectedLevel) +
                                       " finished with " + Timer::clockText(clockAtFinish_) + " to spare");
    } else if (page == "out of time") {
      decide(Outcome::Failed, "timed out, " + whereTheCarIs());
    } else {
      // Reached for both the failed and the revive page, so an offered revive already ends the
      // attempt as a fall.
      decide(Outcome::Failed, "fell off the track " + savePointText(savePoint_) + ", " + whereTheCarIs());
    }
    return;
  }
  // Free mode passes on the final position alone, without a page. Coming after the loop, it gives
  // way to any page open in the same frame.
  if (freeMode && finalSeen_) decide(Outcome::Passed, "drove the whole free track, " + whereTheCarIs());
}
