/*
 * Runs the showroom around carIndex: awake restores it from the preferences and has the models
 * created behind the loading page, the arrows move it, and the visible model, price and buy or
 * play button follow from it. Coins and ownership are kept in the preferences, so the cash shown
 * is read from there again in each update. Play and Back share leaving_, so whichever comes first
 * decides the one scene change.
 */
#include "game/menus/MyCarselection.h"

#include "engine/scene/engine.h"
#include "game/menus/CarInfoPanel.h"
#include "game/menus/GarageKeys.h"
#include "game/menus/MenuScript.h"
#include "game/state/Coins.h"
#include "game/state/StaticDataHandler.h"
#include "game/state/PlayMode.h"

MyCarselection* MyCarselection::instance = nullptr;

void MyCarselection::bind(vt::Bindings<MyCarselection>& b) {
  b.method("rightButton", &MyCarselection::rightButton)
      .method("leftButton", &MyCarselection::leftButton)
      .method("Buy", &MyCarselection::Buy)
      .method("Play", &MyCarselection::Play)
      .method("Back", &MyCarselection::Back)
      .method("LoadScene", &MyCarselection::LoadScene)
      .method("CheckArrows", &MyCarselection::CheckArrows)
      .method("SetUI", &MyCarselection::SetUI)
      .routine("enough", &MyCarselection::enough)
      .field("parent", &MyCarselection::parent)
      .field("carsList", &MyCarselection::carsList)
      .field("carPrices", &MyCarselection::carPrices)
      .field("prevBtn", &MyCarselection::prevBtn)
      .field("nextBtn", &MyCarselection::nextBtn)
      .field("buyBtn", &MyCarselection::buyBtn)
      .field("playBtn", &MyCarselection::playBtn)
      .field("notEnough", &MyCarselection::notEnough)
      .field("loadingPage", &MyCarselection::loadingPage)
      .field("carPrice", &MyCarselection::carPrice)
      .field("totalCash", &MyCarselection::totalCash)
      .field("info", &MyCarselection::info);
}

// An index without an entry is logged and priced 0, so callers never read past the vector.
int MyCarselection::price(int i) const {
  if (i >= 0 && i < static_cast<int>(carPrices.size())) return carPrices[i];
  vt::logLine("MyCarselection: carPrices has no entry " + std::to_string(i));
  return 0;
}

// The stored keys count cars from 1: index 0 here is car 1 there. Buy shifts the index the same
// way.
bool MyCarselection::owned(int i) const { return GarageKeys::owned(engine().prefs(), i + 1); }

void MyCarselection::awake() {
  instance = this;
  // Has to come before SetUI below, which already reads a price.
  if (carPrices.empty()) carPrices = GarageKeys::catalogPrices();
  carIndex = carCount() > 0 ? GarageKeys::storedIndex(engine().prefs(), carCount()) : 0;
  loadingPage.setActive(true);
  startRoutine(InstantiateCars(1));
  // Started second with the same wait, because Spawn can only switch models that exist when it
  // runs.
  startRoutine(Spawn(1));
  CheckArrows();
  SetUI();
}

void MyCarselection::start() {
  instance = this;
  engine().app().setKeepScreenOn(true);
}

void MyCarselection::onDestroy() {
  // Leaves the pointer alone when another showroom object has already taken it over.
  if (instance == this) instance = nullptr;
}

void MyCarselection::update() {
  cash = game::coins(engine().prefs());
  if (vt::Text* t = totalCash.get()) t->setText(std::to_string(cash));
  // The back key (Escape, a gamepad's B) leaves as the back button does, once.
  if (engine().input().backPressed()) Back();
}

// The models are created hidden and in carsList order, since Spawn matches child i to index i.
vt::Routine MyCarselection::InstantiateCars(double time) {
  co_await vt::waitSeconds(time);
  vt::SceneObject* holder = parent.get();
  if (!holder) co_return;
  for (const std::string& name : carsList)
    if (vt::SceneObject* car = engine().resources().instantiate(name, {}, {}, holder)) car->setActive(false);
}

// Reads carIndex after the wait, not at the call: two quick steps right from 0 start two runs, and
// both show child 2.
vt::Routine MyCarselection::Spawn(double time) {
  co_await vt::waitSeconds(time);
  if (vt::SceneObject* holder = parent.get())
    for (size_t i = 0; i < holder->childCount(); ++i) holder->child(i)->setActive(static_cast<int>(i) == carIndex);
  loadingPage.setActive(false);
}

void MyCarselection::CheckArrows() {
  if (carIndex == 0) {
    prevBtn.setActive(false);
    nextBtn.setActive(true);
  }
  if (carIndex + 1 == carCount()) {
    prevBtn.setActive(true);
    nextBtn.setActive(false);
  }
}

void MyCarselection::SetUI() {
  // Index 0 counts as unlocked without asking the stored keys; Play makes the same exception.
  const bool locked = carIndex != 0 && !owned(carIndex);
  buyBtn.setActive(locked);
  playBtn.setActive(!locked);
  // The price line (carPrice) is the panel's: the price while locked, "Free" or "Owned" after.
  if (CarInfoPanel* panel = info.get()) panel->show(carIndex, !locked, price(carIndex));
  else if (vt::Text* t = carPrice.get()) t->setText(std::to_string(price(carIndex)));
}

void MyCarselection::rightButton() {
  // With 5 cars, index 4 fails 4 < 4 and nothing is stored. From index 3 the step gives 4, and
  // since 4 + 1 equals 5 the right arrow goes.
  if (carIndex < carCount() - 1) {
    ++carIndex;
    engine().prefs().setInt(GarageKeys::kSelectedCarIndex, carIndex);
    startRoutine(Spawn(0.1));
    prevBtn.setActive(true);
    nextBtn.setActive(carIndex + 1 != carCount());
  }
  SetUI();
}

void MyCarselection::leftButton() {
  if (carIndex > 0) {
    --carIndex;
    engine().prefs().setInt(GarageKeys::kSelectedCarIndex, carIndex);
    startRoutine(Spawn(0.1));
    prevBtn.setActive(carIndex != 0);
    nextBtn.setActive(true);
  }
  SetUI();
}

void MyCarselection::Buy() {
  const int p = price(carIndex);
  // A price above the cash of the last update is refused without calling buy; a refusal by buy
  // itself ends in the same notice.
  if (cash < p || !GarageKeys::buy(engine().prefs(), carIndex + 1, p)) {
    vt::logLine("Not Enough");
    notEnough.setActive(true);
    startRoutine(enough(), "enough");
    return;
  }
  // Read again so that the new balance counts at once, not only after the next update.
  cash = game::coins(engine().prefs());
  vt::logLine("Buy");
  SetUI();
}

vt::Routine MyCarselection::enough() {
  co_await vt::waitSeconds(1.3);
  notEnough.setActive(false);
}

void MyCarselection::Play() {
  if (leaving_) return;  // one load, and the back key no longer acts under the cover
  if (carIndex != 0 && !owned(carIndex)) {
    vt::logLine("MyCarselection: car " + std::to_string(carIndex + 1) + " is not the player's; nothing to play");
    return;
  }
  leaving_ = true;
  loadingPage.setActive(true);
  StaticDataHandler::instance().SelectedCar = carIndex;
  engine().prefs().setInt(GarageKeys::kSelectedCarIndex, carIndex);
  // The method is named by text, so it must match the name given in bind. The delay leaves the
  // loading page up for a second first.
  invoke("LoadScene", 1);
}

void MyCarselection::LoadScene() {
  engine().scenes().loadScene(game::freeModeChosen(engine().prefs()) ? "Level_FreeMode" : "InGame");
}

void MyCarselection::Back() {
  if (leaving_) return;  // already on the way to the menu or the level
  leaving_ = true;
  loadingPage.setActive(true);
  // Static, so it outlives this scene; set before the load so that the menu finds it on opening.
  MenuScript::from_completepage = true;  // the menu opens on the level page
  startRoutine(StaticDataHandler::LoadYourAsyncScene("Menu"));
}
