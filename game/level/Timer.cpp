#include "game/level/Timer.h"

#include <cmath>

#include "engine/scene/engine.h"
#include "engine/ui/widgets.h"
#include "game/level/CarBody.h"
#include "game/level/Car_Manager.h"
#include "game/level/GameManager.h"

Timer* Timer::instance = nullptr;

void Timer::bind(vt::Bindings<Timer>& b) {
  b.field("LevelTime", &Timer::LevelTime)
      .field("runningTimer", &Timer::runningTimer)
      .field("timerText", &Timer::timerText)
      .field("canCount", &Timer::canCount);
}

std::string Timer::clockText(float secondsLeft, std::string* minutes, std::string* seconds) {
  long whole = secondsLeft > 0 ? std::lround(secondsLeft) : 0;
  std::string m = std::to_string(whole / 60);
  long s = whole % 60;
  std::string sec = (s < 10 ? "0" : "") + std::to_string(s);
  if (minutes) *minutes = m;
  if (seconds) *seconds = sec;
  return m + ":" + sec;
}

void Timer::GrantTime(float seconds) {
  runningTimer = seconds;
  extraTime = seconds;
  canCount = true;
  doOnce = false;
  game::carbody::setPhysicsStepping(engine(), true);
}

void Timer::awake() { instance = this; }

void Timer::onDestroy() {
  if (instance == this) instance = nullptr;
}

void Timer::update() {
  if (runningTimer >= 0 && canCount) {
    runningTimer -= static_cast<float>(engine().time().deltaTime());
    std::string text = clockText(runningTimer, &Minits, &Seconds);
    if (vt::Text* t = timerText.get()) t->text = text;
  } else if (runningTimer <= 0 && !doOnce) {
    timeOut();
  }
}

void Timer::timeOut() {
  // Never over a failure being handled (the hand-over after a fall, the revive page, a revive
  // under way): the time-out waits until the car is back on the track (and then opens the
  // out-of-time page) or the player has given up (and the failed page ends the attempt).
  GameManager* gm = GameManager::instance;
  const bool failedPageUp = gm && gm->failpage.activeSelf();
  if (gm && gm->WatchVid_Page.activeSelf()) return;
  if (Car_Manager::instance && !Car_Manager::instance->temp && !failedPageUp) return;
  canCount = false;
  doOnce = true;
  if (vt::Text* t = timerText.get()) t->text = clockText(0);  // "0:00", as the clock ran
  runningTimer = 0;
  // Once the attempt has been decided (the finish reached, or the complete or failed page up),
  // running out of time means nothing: the out-of-time page would only cover the result.
  bool decided = (gm && (gm->Completepage.activeSelf() || failedPageUp)) ||
                 (Car_Manager::instance && Car_Manager::instance->finishReached);
  if (decided) {
    vt::logLine("time out after the attempt ended: no out-of-time page");
    return;
  }
  game::carbody::setPhysicsStepping(engine(), false);
  if (gm) gm->OutOfTimePage.setActive(true);
}
