// The menu's garage page (content/scenes/menus/car_selection.json): what it opens on, prices and
// video counts, buying, playing with the car the level really has, and leaving once.
#include "game/content/CarCatalog.h"
#include "game/content/LevelContent.h"
#include "game/menus/Car_Selection.h"
#include "game/menus/GarageKeys.h"
#include "game/menus/MyCarselection.h"
#include "garage_fixture.h"

namespace vt::test {
namespace {

// Drives the garage page by calling its button methods and checks the result in the preferences,
// the visible objects and the active scene. A test stores its progress first, then calls open(),
// which builds the page in a scene of its own and fills page. start() replaces the engine that
// owns the page, so a test that calls it must open() again before using page. Car numbers run from
// 1 to 15 while the lists start at zero, so car n is Cars[n - 1].
class CarSelectionTest : public GarageTest {
 protected:
  // The page as the menu includes it: a prefab inside a scene.
  void open() {
    // The name is registered with the current engine, so this is repeated after a start().
    registerTestScene(e(), dataDir, "GaragePage",
                      R"({"objects": [{"prefab": "menus/car_selection.json", "name": "CarSelection"}]})");
    load("GaragePage");
    page = e().findObjectOfType<Car_Selection>();
    ASSERT_NE(page, nullptr) << ::testing::PrintToString(e().log().lines());
  }
  // The number of the one car model shown, or -1.
  int shownCar() {
    int shown = -1;
    for (int n = 1; n <= 15; ++n) {
      SceneObject* car = page->Cars.size() >= static_cast<size_t>(n) ? page->Cars[n - 1].get() : nullptr;
      // A second active car turns the result into -2 and it stays there, so comparing with a car
      // number also proves that no other model is on.
      if (car && car->activeSelf()) shown = shown == -1 ? n : -2;
    }
    return shown;
  }
  Car_Selection* page = nullptr;
};

TEST_F(CarSelectionTest, FirstVisitShowsCarOneWithPlayAndTheScenesPriceText) {
  open();
  EXPECT_EQ(page->index, 1);
  EXPECT_EQ(shownCar(), 1);
  EXPECT_TRUE(active("CarSelection/Canvas/PlayBtn"));
  EXPECT_FALSE(active("CarSelection/Canvas/BuyBtn"));
  EXPECT_FALSE(active("CarSelection/Canvas/Prev_btn"));
  EXPECT_TRUE(active("CarSelection/Canvas/Next_btn"));
  EXPECT_EQ(text("CarSelection/Canvas/CarInfo/Price/Amount"), "Free");
  EXPECT_TRUE(e().app().keepScreenOn());
}

TEST_F(CarSelectionTest, OnTheFirstCarItOpensOnTheHighestOwnedOfTheFirstTen) {
  struct Case {
    std::vector<int> owned;
    int opens;
  };
  // Owning 3 and 12 opens on 3, because 12 lies beyond the first ten; 10 itself still counts.
  for (const Case& c : {Case{{4, 7}, 7}, Case{{}, 1}, Case{{3, 12}, 3}, Case{{10}, 10}}) {
    start();
    // start() keeps the data folder, so the cars owned in the case before must be cleared here.
    for (int n = 2; n <= 15; ++n) e().prefs().setInt(GarageKeys::unlockedKey(n), 0);
    for (int n : c.owned) e().prefs().setInt(GarageKeys::unlockedKey(n), 1);
    open();
    EXPECT_EQ(page->index, c.opens);
    EXPECT_EQ(shownCar(), c.opens);
  }
}

TEST_F(CarSelectionTest, PricesAndVideoCountsFollowTheCarShown) {
  e().prefs().setInt("Car3_Videos", 9);  // a stored count replaces the scene's for that car
  open();
  const auto& cars = game::carCatalog().cars;
  for (int n = 2; n <= 12; ++n) page->Next_Btn();
  EXPECT_EQ(page->index, 12);
  EXPECT_EQ(text("CarSelection/Canvas/CarInfo/Price/Amount"), std::to_string(cars[11].price));
  // For car 12 the price is entry 11 of the catalogue but the video count is entry 9 of its list:
  // the two lists have different offsets.
  EXPECT_EQ(text("CarSelection/Canvas/WatchVideoBtn/Car_UnlockVideosText"), std::to_string(page->car_unlockVideos[9]));
  while (page->index > 4) page->Prev_Btn();
  // The count stored as Car3_Videos is expected at index 4, so the number in this key is one below
  // the car number, unlike Car7_Unlocked, which opens the page on car 7.
  EXPECT_EQ(text("CarSelection/Canvas/WatchVideoBtn/Car_UnlockVideosText"), "9");
  page->Prev_Btn();
  page->Prev_Btn();
  page->Prev_Btn();
  EXPECT_EQ(page->index, 1);
  EXPECT_EQ(text("CarSelection/Canvas/CarInfo/Price/Amount"), "Free");  // not car 2's price
  EXPECT_FALSE(active("CarSelection/Canvas/Prev_btn"));
  // UnlockCarBtn() jumps to the car number held here; 15 is the last car, so there is no next one.
  page->unlockavailablecar = 15;
  page->UnlockCarBtn();
  EXPECT_TRUE(active("CarSelection/Canvas/Prev_btn"));  // a jump keeps a way back
  EXPECT_FALSE(active("CarSelection/Canvas/Next_btn"));
  EXPECT_EQ(shownCar(), 15);
}

TEST_F(CarSelectionTest, BuyingWithExactlyThePriceLeavesNothingAndShowsPlay) {
  open();
  for (int n = 2; n <= 5; ++n) page->Next_Btn();
  const int price = page->cars_price[4];
  e().prefs().setInt("totalcash", price - 1);
  e().runFrames(1);
  page->Buy_BTn();
  EXPECT_TRUE(active("CarSelection/Canvas/NotEnough"));
  EXPECT_EQ(pref("Car5_Unlocked", 0), 0);
  e().advance(1.05);
  EXPECT_FALSE(active("CarSelection/Canvas/NotEnough"));
  e().prefs().setInt("totalcash", price);
  e().runFrames(1);
  page->Buy_BTn();
  EXPECT_EQ(pref("totalcash"), 0);
  EXPECT_EQ(pref("Car5_Unlocked"), 1);
  EXPECT_TRUE(active("CarSelection/Canvas/PlayBtn"));
  EXPECT_FALSE(active("CarSelection/Canvas/BuyBtn"));
  // An owned car's price line says so, as the showroom's does, and no videos are left to unlock it.
  EXPECT_EQ(text("CarSelection/Canvas/CarInfo/Price/Amount"), "Owned");
  EXPECT_TRUE(active("CarSelection/Canvas/CarInfo/Price/Owned"));
  EXPECT_FALSE(active("CarSelection/Canvas/WatchVideoBtn"));
  // Called again, the car owned is not paid for again.
  e().prefs().setInt("totalcash", price);
  page->Buy_BTn();
  EXPECT_EQ(pref("totalcash"), price);
  page->Next_Btn();
  EXPECT_TRUE(active("CarSelection/Canvas/WatchVideoBtn")) << "a locked car offers its videos again";
}

TEST_F(CarSelectionTest, PlayStoresTheChoiceBothGaragesReadAndLoadsTheLevel) {
  e().prefs().setInt("Car7_Unlocked", 1);
  StaticDataHandler::instance().SelectedLevel = 4;
  open();
  ASSERT_EQ(page->index, 7);
  page->play_BTn();
  EXPECT_EQ(StaticDataHandler::instance().SelectedCar, 6);  // the level's car index for car 7
  EXPECT_EQ(pref("Selectedcarindex"), 6);
  EXPECT_TRUE(active("CarSelection/Canvas/LoadingPage"));
  e().runFrames(4);
  EXPECT_EQ(e().scenes().activeScene(), "Level_4");
  e().advance(2.0);  // the level puts the chosen car on the track at 1.75 s
  SceneObject* car = e().resolve("Cars/Car7");
  ASSERT_NE(car, nullptr);
  EXPECT_TRUE(car->activeSelf());
  // Car8 is what would appear if the car number 7 were used as a zero-based index.
  EXPECT_FALSE(e().resolve("Cars/Car8")->activeSelf());
  // The showroom opens on the same car.
  load("MyCarSelection");
  EXPECT_EQ(MyCarselection::instance->carIndex, 6);
}

TEST_F(CarSelectionTest, ALockedCarNeitherPlaysNorCanBeBoughtAsCarOne) {
  open();
  page->Next_Btn();
  page->play_BTn();
  // The play test reaches its level within the same four frames, so a load that was merely late
  // would show here.
  e().runFrames(4);
  EXPECT_EQ(e().scenes().activeScene(), "GaragePage");
  page->Prev_Btn();
  e().prefs().setInt("totalcash", 100000);
  page->Buy_BTn();  // car 1 is never bought
  EXPECT_EQ(pref("totalcash"), 100000);
}

TEST_F(CarSelectionTest, HidingThePageTakesTheGarageViewWithIt) {
  open();
  SceneObject* shown = page->Cars[0].get();
  ASSERT_TRUE(shown->activeInHierarchy());
  // Just the page object is switched off, so the car and the camera are checked through
  // activeInHierarchy, which also takes in their parents.
  page->gameObject().setActive(false);
  EXPECT_FALSE(shown->activeInHierarchy());
  EXPECT_FALSE(e().resolve("CarSelection/GarageCamera")->activeInHierarchy());
}

TEST_F(CarSelectionTest, BackTwiceLoadsTheMenuOnce) {
  open();
  page->BackBtn();
  // No frame runs between the two presses. The fixture's Menu scene raises menuLoads whenever it
  // is built, so a second load would make it 2.
  page->BackBtn();
  e().runFrames(2);
  EXPECT_EQ(menuLoads, 1);
  EXPECT_EQ(e().scenes().activeScene(), "Menu");
}

}  // namespace
}  // namespace vt::test
