/*
 * Runs the garage: it creates the car models, steps through them, sells them and leaves for a
 * level or the menu. awake instantiates and tags the models, and start collects them by tag into
 * Cars and picks the first car to show. From then on index is the shared state: a button changes
 * it, BuyThings chooses between buy and play, and update_Cars redraws the model, price, videos and
 * arrows. Ownership is read from the preferences each time, so a purchase shows as soon as both
 * have run again. temp turns false once a load has begun and blocks a second one.
 */
#include "game/menus/Car_Selection.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/audio/sound_player.h"
#include "engine/scene/engine.h"
#include "game/menus/CarInfoPanel.h"
#include "game/menus/GUI_ButtonPlaySound.h"
#include "game/menus/GarageKeys.h"
#include "game/state/CarChoice.h"
#include "game/state/Coins.h"
#include "game/state/StaticDataHandler.h"

void Car_Selection::bind(vt::Bindings<Car_Selection>& b) {
  b.method("Open", &Car_Selection::Open)
      .method("Next_Btn", &Car_Selection::Next_Btn)
      .method("Prev_Btn", &Car_Selection::Prev_Btn)
      .method("UnlockCarBtn", &Car_Selection::UnlockCarBtn)
      .method("Buy_BTn", &Car_Selection::Buy_BTn)
      .method("play_BTn", &Car_Selection::play_BTn)
      .method("BackBtn", &Car_Selection::BackBtn)
      .method("CloseWatchVideo", &Car_Selection::CloseWatchVideo)
      .routine("enough", &Car_Selection::enough)
      .field("CarsPrefabs", &Car_Selection::CarsPrefabs)
      .field("CarPositions", &Car_Selection::CarPositions)
      .field("CarRotations", &Car_Selection::CarRotations)
      .field("cars_price", &Car_Selection::cars_price)
      .field("car_unlockVideos", &Car_Selection::car_unlockVideos)
      .field("unlockavailablecar", &Car_Selection::unlockavailablecar)
      .field("Totalcash", &Car_Selection::Totalcash)
      .field("Car_Price", &Car_Selection::Car_Price)
      .field("Car_UnlockVideosText", &Car_Selection::Car_UnlockVideosText)
      .field("Prev_btn", &Car_Selection::Prev_btn)
      .field("Next_btn", &Car_Selection::Next_btn)
      .field("BuyBtn", &Car_Selection::BuyBtn)
      .field("PlayBtn", &Car_Selection::PlayBtn)
      .field("NotEnough", &Car_Selection::NotEnough)
      .field("WatchVideoBtn", &Car_Selection::WatchVideoBtn)
      .field("info_strip", &Car_Selection::info_strip)
      .field("LoadingPage", &Car_Selection::LoadingPage)
      .field("info", &Car_Selection::info)
      .field("garageCamera", &Car_Selection::garageCamera)
      .field("hiddenWhileOpen", &Car_Selection::hiddenWhileOpen);
}

// i is 0-based, so car 3 is entry 2. A missing entry is logged and read as 0 instead of reading
// past the end of the list.
int Car_Selection::entry(const std::vector<int>& list, int i, const char* field) const {
  if (i >= 0 && i < static_cast<int>(list.size())) return list[i];
  vt::logLine(std::string("Car_Selection: ") + field + " has no entry " + std::to_string(i));
  return 0;
}

void Car_Selection::awake() {
  // This must come before SetVideosCountToUnlock, which loops over cars_price: with the table
  // still empty it would pick up no stored counts.
  if (cars_price.empty()) cars_price = GarageKeys::catalogPrices();
  SetVideosCountToUnlock();
  vt::Engine& e = engine();
  for (size_t i = 0; i < CarsPrefabs.size(); ++i) {
    vt::Vec3 at = i < CarPositions.size() ? CarPositions[i] : vt::Vec3{};
    vt::Vec3 turn = i < CarRotations.size() ? CarRotations[i] : vt::Vec3{};
    // Under the page, so the garage view goes away with the page whichever way it is left.
    if (vt::SceneObject* car = e.resources().instantiate(CarsPrefabs[i], at, vt::Quat::fromEuler(turn), &gameObject())) {
      // The tag carries the 1-based car number, and start finds the model again by it.
      car->setTag("car" + std::to_string(i + 1));
      car->setActive(false);
    }
  }
}

void Car_Selection::SetVideosCountToUnlock() {
  const vt::PreferenceStore& prefs = engine().prefs();
  for (size_t i = 0; i < cars_price.size(); ++i) {
    // -1 stands for nothing stored, so the scene's own count stays. The key takes the 0-based i
    // here, while unlockedKey in SetcarIndex takes the car number.
    const int stored = prefs.getInt(GarageKeys::videosKey(static_cast<int>(i)), -1);
    if (stored != -1 && i < car_unlockVideos.size()) car_unlockVideos[i] = stored;
  }
}

void Car_Selection::start() {
  vt::Engine& e = engine();
  vt::setGlobalVolume(e, 0.5f);
  // The preferences hold a stored index, not a car number; play_BTn converts the other way before
  // it saves.
  index = CarChoice::toCarNumber(GarageKeys::storedIndex(e.prefs(), kCars));
  // When the stored choice comes out as car 1, the page opens on the highest unlocked car among
  // the first ten, if there is one.
  if (index == 1) SetcarIndex();
  BuyBtn.setActive(false);
  PlayBtn.setActive(true);
  Cars.clear();
  // The models wait hidden, and a look-up by tag sees only live objects: search them all.
  Cars.assign(kCars, vt::ObjectRef());
  // The first object found with a tag keeps the slot. Cars has to be filled before update_Cars
  // below, which shows one model and hides the others through it.
  e.forEachObject([&](vt::SceneObject& o) {
    for (int n = 1; n <= kCars; ++n)
      if (!Cars[n - 1] && o.compareTag("car" + std::to_string(n))) Cars[n - 1] = &o;
  });
  update_Cars();
  BuyThings();
  e.app().setKeepScreenOn(true);
}

// Both mute settings are read each time the page is enabled, so a switch changed in between takes
// effect on the next opening.
void Car_Selection::onEnable() {
  vt::Engine& e = engine();
  BgM = e.prefs().getInt(GarageKeys::kMusicMutedKey, 0) == 0 ? 1.0f : 0.0f;
  btnsnd = e.prefs().getInt(GarageKeys::kButtonSoundMutedKey, 0) == 0 ? 1.0f : 0.0f;
  vt::SoundPlayer::setMusicLevel(e, BgM);
  gameObject().forEachDescendant([&](vt::SceneObject& o) {
    if (auto* click = o.getComponent<GUI_ButtonPlaySound>()) click->volume = btnsnd;
  });
}

void Car_Selection::onDisable() { vt::SoundPlayer::setMusicLevel(engine(), 1); }

// Refreshes cash from the stored coins each frame; Buy_BTn compares the price with this copy.
void Car_Selection::update() {
  cash = game::coins(engine().prefs());
  if (vt::Text* t = Totalcash.get()) t->setText(std::to_string(cash));
  // The back key (Escape, a gamepad's B) leaves as the back button does.
  if (engine().input().backPressed()) BackBtn();
}

// The hidden objects are not shown again by hand: play_BTn and BackBtn both leave by loading a
// scene.
void Car_Selection::Open() {
  for (const vt::ObjectRef& o : hiddenWhileOpen) o.setActive(false);
  gameObject().setActive(true);
}

// A later match overwrites an earlier one, so the highest number wins: with cars 3 and 7 unlocked,
// index becomes 7. With none unlocked it stays as it was.
void Car_Selection::SetcarIndex() {
  for (int n = 1; n <= 10; ++n)
    if (engine().prefs().getInt(GarageKeys::unlockedKey(n), 0) == 1) index = n;
}

void Car_Selection::update_Cars() {
  if (!validCar(index)) return;
  for (int n = 1; n <= kCars && n <= static_cast<int>(Cars.size()); ++n) Cars[n - 1].setActive(n == index);
  // Car 1 is never bought: it is free, whatever the price table says of it.
  const bool owned = GarageKeys::owned(engine().prefs(), index);
  const int price = index == 1 ? 0 : entry(cars_price, index - 1, "cars_price");
  if (CarInfoPanel* panel = info.get()) panel->show(index - 1, owned, price);
  else if (vt::Text* t = Car_Price.get()) t->setText(std::to_string(price));
  // Cars past the tenth share its entry: car 13 reads min(13, 10) - 1 = 9.
  if (vt::Text* videos = Car_UnlockVideosText.get())
    videos->setText(std::to_string(entry(car_unlockVideos, std::min(index, 10) - 1, "car_unlockVideos")));
  // An owned car has no videos left to unlock it with; a locked one offers them again, unless the
  // player closed the offer.
  WatchVideoBtn.setActive(!owned && !videoOfferClosed_);
  // Both arrows follow the car shown, whichever way the page got there.
  Prev_btn.setActive(index > 1);
  Next_btn.setActive(index < kCars);
  frameCar();
}

void Car_Selection::frameCar() {
  vt::SceneObject* camera = garageCamera.get();
  vt::SceneObject* car = validCar(index) && index <= static_cast<int>(Cars.size()) ? Cars[index - 1].get() : nullptr;
  if (!camera || !car) return;
  // A three-quarter view from the car's front right, wherever the garage has put it.
  // Aimed a little below the car, so it stands above the panels along the bottom of the page.
  const vt::Vec3 target = car->transform().position() + vt::Vec3{0, -0.25f, 0};
  const vt::Quat facing = car->transform().rotation();
  // The offset is turned with the car, so the view of it is the same whichever way it faces. For a
  // level car at height 1 the target is at 0.75 and the camera at 0.75 + 2.3 = 3.05.
  camera->transform().setPosition(target + facing * vt::Vec3{4.8f, 2.3f, 6.6f});
  camera->transform().lookAt(target);
}

void Car_Selection::BuyThings() {
  if (!validCar(index)) return;
  info_strip.setActive(false);
  const bool owned = GarageKeys::owned(engine().prefs(), index);
  BuyBtn.setActive(!owned);
  PlayBtn.setActive(owned);
}

// No bound is checked here: update_Cars hides the arrow at each end, and for a number outside 1 to
// 15 both calls return without touching the page.
void Car_Selection::Next_Btn() {
  ++index;
  BuyThings();
  update_Cars();
}

void Car_Selection::Prev_Btn() {
  --index;
  BuyThings();
  update_Cars();
}

void Car_Selection::UnlockCarBtn() {
  index = unlockavailablecar;
  BuyThings();
  update_Cars();
}

void Car_Selection::Buy_BTn() {
  // Car 1 is free and is never sold, so buying starts at car 2.
  if (index < 2 || index > kCars) return;
  const int price = entry(cars_price, index - 1, "cars_price");
  // buy is reached only when cash covers the price; if it refuses, the player gets the same
  // message as for too few coins.
  if (cash < price || !GarageKeys::buy(engine().prefs(), index, price)) {
    NotEnough.setActive(true);
    startRoutine(enough(), "enough");
    return;
  }
  // Read again at once, so that cash does not hold the old balance until the next update.
  cash = game::coins(engine().prefs());
  BuyThings();
  update_Cars();
}

vt::Routine Car_Selection::enough() {
  co_await vt::waitSeconds(1);
  NotEnough.setActive(false);
}

void Car_Selection::play_BTn() {
  if (!temp) return;  // already leaving: one load, and back no longer acts under the cover
  if (!validCar(index) || !GarageKeys::owned(engine().prefs(), index)) {
    vt::logLine("Car_Selection: car " + std::to_string(index) + " is not the player's; nothing to play");
    return;
  }
  OffCars();
  LoadingPage.setActive(true);
  StaticDataHandler& state = StaticDataHandler::instance();
  // The choice goes both to the shared state and to the preferences, from which start restores it
  // on the next visit.
  state.SelectedCar = CarChoice::fromCarNumber(index);
  engine().prefs().setInt(GarageKeys::kSelectedCarIndex, state.SelectedCar);
  temp = false;
  startRoutine(StaticDataHandler::LoadYourAsyncScene("Level_" + std::to_string(state.SelectedLevel)));
}

void Car_Selection::BackBtn() {
  if (!temp) return;
  OffCars();
  LoadingPage.setActive(true);
  engine().scenes().loadScene("Menu");
  temp = false;
}

// With a valid index only that model needs hiding, since update_Cars left it the only one shown;
// otherwise all of them are hidden.
void Car_Selection::OffCars() {
  for (int n = 1; n <= static_cast<int>(Cars.size()); ++n)
    if (!validCar(index) || n == index) Cars[n - 1].setActive(false);
}

void Car_Selection::CloseWatchVideo() {
  videoOfferClosed_ = true;
  WatchVideoBtn.setActive(false);
}
