#include "game/pages/pausePage.h"

#include "engine/audio/audio_system.h"
#include "engine/scene/background_load.h"
#include "engine/scene/engine.h"
#include "engine/ui/widgets.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/level/Timer.h"
#include "game/pages/PageSupport.h"
#include "game/state/StaticDataHandler.h"
#include "game/state/PlayMode.h"
#include "game/services/AdsManager.h"

using namespace game::pages;

void pausePage::bind(vt::Bindings<pausePage>& b) {
  b.method("Resume", &pausePage::Resume)
      .method("Retry", &pausePage::Retry)
      .method("Home", &pausePage::Home)
      .field("loadingObj", &pausePage::loadingObj)
      .field("clock", &pausePage::clock)
      .field("clockText", &pausePage::clockText)
      .field("icon", &pausePage::icon);
}

void pausePage::onEnable() {
  leaving_ = false;
  showClock();
  vt::setGlobalVolume(engine(), 0);
  if (AdsManager::instance) AdsManager::instance->ShowInterstitialOnPause();
}

void pausePage::onDisable() {
  // Closed by anything but its own buttons (the attempt ended under it, say): the game is heard
  // again. A scene change it started keeps the volume its button chose.
  if (!leaving_) vt::setGlobalVolume(engine(), 1);
}

void pausePage::update() {
  showClock();
  // Back on a pause page means "back to the game".
  if (!leaving_ && engine().input().takeBackPress()) Resume();
}

void pausePage::showClock() {
  const Timer* timer = Timer::instance;
  const bool counting = timer && !game::freeModeChosen(engine().prefs());
  clock.setActive(counting);
  icon.setActive(!counting);
  if (counting) setText(clockText, Timer::clockText(timer->runningTimer));
}

void pausePage::Resume() {
  engine().time().setTimeScale(1);
  vt::setGlobalVolume(engine(), 1);
  if (vt::VehicleController* vc = vt::VehicleController::current(engine())) vc->startEngine();
  cancelInvoke();
  gameObject().setActive(false);
}

void pausePage::Retry() {
  engine().time().setTimeScale(1);
  vt::setGlobalVolume(engine(), 0.5f);
  cancelInvoke();
  if (leaving_) return;  // one load per press, however often it is pressed
  loadingObj.setActive(true);
  leaving_ = true;
  startRoutine(LoadAsyncScene(engine().scenes().activeScene()), "LoadAsyncScene");
}

void pausePage::Home() {
  engine().time().setTimeScale(1);
  vt::setGlobalVolume(engine(), 0.5f);
  cancelInvoke();
  if (!temp || leaving_) return;
  loadingObj.setActive(true);
  leaving_ = true;
  startRoutine(LoadAsyncScene("Menu"), "LoadAsyncScene");
  temp = false;
}

vt::Routine pausePage::LoadAsyncScene(std::string name) {
  vt::BackgroundLoad load{std::move(name), kHoldSeconds};
  co_await vt::loadInBackground(engine(), std::move(load));
}
