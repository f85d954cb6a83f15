/*
 * Carries the out-of-time offer from the player's answer to its result. Ok_OutOfTime asks for a
 * rewarded video and update() shows it once it has loaded. The reward comes back through `insti`
 * to watingtime, which runs adding_Time two seconds later to set the level going again.
 * close_OutOfTime is the way out without a reward and ends on the failed page.
 */
#include "game/pages/OutOfTime_Page.h"

#include "engine/scene/engine.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/level/CarBody.h"
#include "game/level/GameManager.h"
#include "game/level/Timer.h"
#include "game/pages/PageLinks.h"
#include "game/pages/PageSupport.h"
#include "game/pages/watchvid_Page.h"

using namespace game::pages;

OutOfTime_Page* OutOfTime_Page::insti = nullptr;

void OutOfTime_Page::bind(vt::Bindings<OutOfTime_Page>& b) {
  b.method("Ok_OutOfTime", &OutOfTime_Page::Ok_OutOfTime)
      .method("close_OutOfTime", &OutOfTime_Page::close_OutOfTime)
      .method("watingtime", &OutOfTime_Page::watingtime)
      .method("adding_Time", &OutOfTime_Page::adding_Time)
      .field("frameObj", &OutOfTime_Page::frameObj)
      .field("rewardIntFrame", &OutOfTime_Page::rewardIntFrame)
      .field("waitingpage", &OutOfTime_Page::waitingpage)
      .field("ExtraTime", &OutOfTime_Page::ExtraTime);
}

void OutOfTime_Page::awake() { installPageLinks(engine()); }

void OutOfTime_Page::onDestroy() {
  // Clears the static only when it still points here, so a page enabled later keeps its place.
  if (insti == this) insti = nullptr;
}

void OutOfTime_Page::onEnable() {
  insti = this;
  // RewardInterstitial::Close tries the revive page first, so a pointer left there would take the
  // close meant for this page.
  watchvid_Page::insti = nullptr;
  choosePanel(frameObj, rewardIntFrame);
}

void OutOfTime_Page::update() { showLoadedRewardedVideo(); }

void OutOfTime_Page::Ok_OutOfTime() {
  if (vt::VehicleController* vc = vt::VehicleController::current(engine())) vc->stopEngine();
  // Drops a purpose left by an earlier request, so it has to come before the new one goes out.
  clearRewardPurposes();
  requestRewardedVideo();
}

void OutOfTime_Page::watingtime() {
  vt::logLine("waiting time");
  engine().time().setTimeScale(1);
  waitingpage.setActive(true);
  // The name must match the one given in bind().
  invoke("adding_Time", 2.0);
}

void OutOfTime_Page::adding_Time() {
  vt::logLine("addingtime");
  engine().time().setTimeScale(1);
  ExtraTime = kGrantedSeconds;
  game::carbody::setPhysicsStepping(engine(), true);
  // Counterpart of stopEngine in Ok_OutOfTime.
  if (vt::VehicleController* vc = vt::VehicleController::current(engine())) vc->startEngine();
  if (Timer* t = Timer::instance) t->GrantTime(ExtraTime);
  waitingpage.setActive(false);
  gameObject().setActive(false);
}

void OutOfTime_Page::close_OutOfTime() {
  engine().time().setTimeScale(1);
  showLoadingPanel(false);
  if (vt::SceneObject* player = engine().findWithTag("Player")) player->setActive(false);
  if (GameManager* gm = GameManager::instance) {
    gm->Controls_UI.setActive(false);
    gm->failpage.setActive(true);
  }
  gameObject().setActive(false);
}
