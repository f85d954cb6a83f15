// The showroom scene "MyCarSelection": browsing, buying, playing and leaving, the stored choice
// across starts, bad stored values, and the turntable under a drag.
#include <algorithm>
#include <cmath>

#include "engine/visuals/scene_visuals.h"
#include "game/content/CarCatalog.h"
#include "game/menus/GarageKeys.h"
#include "game/menus/MyCarselection.h"
#include "game/menus/Turntable.h"
#include "garage_fixture.h"

namespace vt::test {
namespace {

// Plays the showroom scene the way a player would and checks the car shown, the buttons, the coins
// and the scene that follows. A test writes preferences first, since the scene reads them as it
// loads, then acts through the showroom's methods, keys or pointer events. Models, notices and
// scene changes come after a delay, so the tests advance the engine's clock to just before or just
// after it. Car indexes count from 0 but the unlock keys from 1: index 2 goes with
// "Car3_Unlocked".
class ShowroomTest : public GarageTest {
 protected:
  // Reads the static pointer anew at each call, so it gives the showroom of the latest load. A
  // test must load the scene before using it.
  MyCarselection& showroom() { return *MyCarselection::instance; }
  // The index of the one car model shown on the turntable, or -1.
  int shownModel() {
    SceneObject* cars = e().resolve("Turntable/Cars");
    // The first active model sets the index and a second turns it into -2, which no later one
    // changes: models 0 and 3 shown together give 0, then -2. So a check for one index also proves
    // that no other model is shown.
    int shown = -1;
    for (size_t i = 0; cars && i < cars->childCount(); ++i)
      if (cars->child(i)->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
    return shown;
  }
};

TEST_F(ShowroomTest, FirstVisitShowsTheFirstCarAfterASecondWithPlayAndItsPrice) {
  load("MyCarSelection");
  ASSERT_NE(MyCarselection::instance, nullptr);
  EXPECT_TRUE(active("Canvas/LoadingPage"));
  EXPECT_EQ(shownModel(), -1);  // the models come a second in
  e().advance(1.1);
  EXPECT_FALSE(active("Canvas/LoadingPage"));
  EXPECT_EQ(shownModel(), 0);
  EXPECT_EQ(showroom().carCount(), 15);
  EXPECT_TRUE(active("Canvas/PlayBtn"));
  EXPECT_FALSE(active("Canvas/BuyBtn"));
  EXPECT_FALSE(active("Canvas/PrevBtn"));
  EXPECT_TRUE(active("Canvas/NextBtn"));
  EXPECT_EQ(text("Canvas/CarInfo/Price/Amount"), "Free");  // as the garage says it
  EXPECT_EQ(text("Canvas/CarInfo/CarName"), "Pebble");
}

TEST_F(ShowroomTest, SpeedAndHandlingBarsComeFromTheCarData) {
  const auto& cars = game::carCatalog().cars;
  // These iterators are used again after start(), so the catalog has to outlive the engine.
  auto fastest = std::max_element(cars.begin(), cars.end(), [](const auto& a, const auto& b) { return a.topSpeed < b.topSpeed; });
  auto slowest = std::min_element(cars.begin(), cars.end(), [](const auto& a, const auto& b) { return a.topSpeed < b.topSpeed; });
  auto bar = [&](const char* path) { return e().resolve(path)->getComponent<ProgressBar>()->value; };
  e().prefs().setInt("Selectedcarindex", static_cast<int>(fastest - cars.begin()));
  load("MyCarSelection");
  EXPECT_FLOAT_EQ(bar("Canvas/CarInfo/Speed/Track"), 1.0f);
  start();
  e().prefs().setInt("Selectedcarindex", static_cast<int>(slowest - cars.begin()));
  load("MyCarSelection");
  // The fastest car fills the bar and the slowest still gets a fifth of it, so the scale does not
  // start at zero.
  EXPECT_FLOAT_EQ(bar("Canvas/CarInfo/Speed/Track"), 0.2f);  // the slowest car still shows a bar
  const RectTransform* fill = e().resolve("Canvas/CarInfo/Speed/Track/Fill")->getComponent<RectTransform>();
  // The bar is drawn by moving the fill's right anchor, which has to follow the value.
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.2f);
}

TEST_F(ShowroomTest, BrowsingStoresTheChoiceAtOnceAndTheModelFollows) {
  e().prefs().setInt("Selectedcarindex", 3);
  load("MyCarSelection");
  e().advance(1.1);
  EXPECT_EQ(shownModel(), 3);
  showroom().rightButton();
  EXPECT_EQ(pref("Selectedcarindex"), 4);
  EXPECT_EQ(shownModel(), 3);  // the model changes a tenth of a second after the buttons
  // Just past the tenth of a second, so the model has caught up with the index.
  e().advance(0.15);
  EXPECT_EQ(shownModel(), 4);
  showroom().leftButton();
  showroom().leftButton();
  // Two steps left from 4 give 2, stored at once without any time passing between the presses.
  EXPECT_EQ(pref("Selectedcarindex"), 2);
  EXPECT_TRUE(active("Canvas/BuyBtn"));  // car 3 is not owned
  EXPECT_EQ(text("Canvas/CarInfo/Price/Amount"), "3000");
  EXPECT_TRUE(active("Canvas/CarInfo/Price/Lock"));
}

TEST_F(ShowroomTest, AtTheEndsTheArrowsStopAndOnlyRefresh) {
  e().prefs().setInt("Selectedcarindex", 14);
  load("MyCarSelection");
  EXPECT_TRUE(active("Canvas/PrevBtn"));
  EXPECT_FALSE(active("Canvas/NextBtn"));
  // Of fifteen cars the last has index 14; a step right must neither pass it nor wrap round to 0.
  showroom().rightButton();
  EXPECT_EQ(showroom().carIndex, 14);
  EXPECT_EQ(pref("Selectedcarindex"), 14);
  // Written behind the showroom's back: its own index is still 14. The step left gives 13, which
  // shows that the arrows count from the field and not from the stored value.
  e().prefs().setInt("Selectedcarindex", 0);
  showroom().leftButton();
  EXPECT_EQ(pref("Selectedcarindex"), 13);
}

TEST_F(ShowroomTest, BuyingPaysAndUnlocksOrShowsTheNoticeAndStoresNothing) {
  e().prefs().setInt("Selectedcarindex", 2);
  load("MyCarSelection");
  const int price = showroom().carPrices[2];
  // One coin short, the closest a purchase can come to the price and still be refused.
  e().prefs().setInt("totalcash", price - 1);
  e().runFrames(1);
  showroom().Buy();
  EXPECT_TRUE(e().log().contains("Not Enough"));
  EXPECT_TRUE(active("Canvas/NotEnough"));
  EXPECT_EQ(pref("Car3_Unlocked", 0), 0);
  EXPECT_EQ(pref("totalcash"), price - 1);
  // The notice still shows after 1.2 seconds and is gone after 1.4, so its end must fall between
  // the two.
  e().advance(1.2);
  EXPECT_TRUE(active("Canvas/NotEnough"));
  e().advance(0.2);
  EXPECT_FALSE(active("Canvas/NotEnough"));

  // Five coins over the price, so the exact sum left shows that the price was taken once.
  e().prefs().setInt("totalcash", price + 5);
  e().runFrames(1);
  showroom().Buy();
  EXPECT_EQ(pref("Car3_Unlocked"), 1);
  EXPECT_EQ(pref("totalcash"), 5);
  EXPECT_TRUE(active("Canvas/PlayBtn"));
  EXPECT_FALSE(active("Canvas/BuyBtn"));
  EXPECT_TRUE(active("Canvas/CarInfo/Price/Owned"));
  // The coin label is read after a frame, while the preferences above were already right without
  // one.
  e().runFrames(1);
  EXPECT_EQ(text("Canvas/Coins/TotalCash"), "5");
  // Called again (a second press reaching it), the car owned is not paid for again.
  e().prefs().setInt("totalcash", price + 5);
  showroom().Buy();
  EXPECT_EQ(pref("totalcash"), price + 5);
}

TEST_F(ShowroomTest, PlayHandsTheCarToTheLevelAndLoadsByModeASecondLater) {
  struct Case {
    int freemode;
    const char* scene;
  };
  for (Case c : {Case{1, "Level_FreeMode"}, Case{0, "InGame"}}) {
    SCOPED_TRACE(c.scene);
    start();
    e().prefs().setInt("Freemode", c.freemode);
    // Index 1 is car 2. It has to be owned, since Play does nothing on a locked car.
    e().prefs().setInt("Car2_Unlocked", 1);
    e().prefs().setInt("Selectedcarindex", 1);
    load("MyCarSelection");
    showroom().Play();
    // The car is handed over at once, before the wait, as the same index that counts from 0.
    EXPECT_EQ(StaticDataHandler::instance().SelectedCar, 1);
    EXPECT_TRUE(active("Canvas/LoadingPage"));
    // At 0.9 seconds the showroom must still be up and at 1.1 the next scene, which brackets the
    // one-second wait.
    e().advance(0.9);
    EXPECT_EQ(e().scenes().activeScene(), "MyCarSelection");
    e().advance(0.2);
    EXPECT_EQ(e().scenes().activeScene(), c.scene);
  }
}

TEST_F(ShowroomTest, ALockedCarDoesNotPlay) {
  e().prefs().setInt("Selectedcarindex", 5);
  load("MyCarSelection");
  showroom().Play();
  // Longer than the second an owned car waits before its level loads, so a late load would be
  // caught too.
  e().advance(1.5);
  EXPECT_EQ(e().scenes().activeScene(), "MyCarSelection");
}

TEST_F(ShowroomTest, TheChoiceIsReadBackOnTheNextStartByBothGarages) {
  e().prefs().setInt("Car7_Unlocked", 1);
  load("MyCarSelection");
  // Six steps from index 0 reach index 6, the car that "Car7_Unlocked" opens. Both the index and
  // the unlock must survive the restart for Play to show.
  for (int i = 0; i < 6; ++i) showroom().rightButton();
  start();
  load("MyCarSelection");
  EXPECT_EQ(showroom().carIndex, 6);
  EXPECT_EQ(text("Canvas/CarInfo/CarName"), game::carCatalog().cars[6].name);
  EXPECT_TRUE(active("Canvas/PlayBtn"));
}

TEST_F(ShowroomTest, AStoredIndexThatNamesNoCarOpensOnTheFirstWithALogLine) {
  // With fifteen cars the valid indexes are 0 to 14: 15 is the first past the end, 99 is far
  // beyond it and -1 lies below the start.
  for (int bad : {15, 99, -1}) {
    SCOPED_TRACE(bad);
    start();
    e().prefs().setInt("Selectedcarindex", bad);
    load("MyCarSelection");
    EXPECT_EQ(showroom().carIndex, 0);
    EXPECT_TRUE(e().log().contains("names no car"));
    e().advance(1.1);
    EXPECT_EQ(shownModel(), 0);
  }
}

TEST_F(ShowroomTest, BackOrTheBackKeyReturnsToTheMenu) {
  load("MyCarSelection");
  showroom().Back();
  e().runFrames(3);
  EXPECT_EQ(e().scenes().activeScene(), "Menu");
  // The count shows that leaving loads the menu once; the way out by key below must add just one
  // more.
  EXPECT_EQ(menuLoads, 1);

  load("MyCarSelection");
  e().input().queueKey("escape", true);
  e().runFrames(1);
  e().input().queueKey("escape", false);
  e().runFrames(3);
  EXPECT_EQ(e().scenes().activeScene(), "Menu");
  EXPECT_EQ(menuLoads, 2);
}

TEST_F(ShowroomTest, TheStudioSkyIsGivenBackWhenTheShowroomGoes) {
  RenderSettings settings;
  settings.skybox.name = "Level sky";
  // Registered before the load, because the showroom changes these settings when it opens. The
  // name set above tells a sky given back from a default one.
  e().setService<RenderSettings>(&settings);
  load("MyCarSelection");
  EXPECT_EQ(settings.skybox.name, "Studio");
  EXPECT_FALSE(settings.fog);
  load("Menu");
  EXPECT_EQ(settings.skybox.name, "Level sky");
  EXPECT_TRUE(settings.fog);
  // `settings` lives on this test's stack, so the engine must let go of it before the test
  // returns.
  e().setService<RenderSettings>(nullptr);
}

TEST_F(ShowroomTest, DraggingTheTurntableTurnsItAndItRestsBeforeSpinningAgain) {
  load("MyCarSelection");
  e().advance(1.1);
  Turntable* table = e().resolve("Turntable")->getComponent<Turntable>();
  ASSERT_NE(table, nullptr);
  const float before = table->heading();
  e().runFrames(10);
  EXPECT_NE(table->heading(), before);  // it turns by itself

  ScreenRect r;
  ASSERT_TRUE(ui->screenRect(*e().resolve("Canvas/DragSurface"), r));
  const float x = r.centerX() - 100, y = r.centerY();
  ui->queuePointer({PointerPhase::Down, x, y});
  // Queued pointer events take effect in a frame, so one runs after each before the heading is
  // read.
  e().runFrames(1);
  const float held = table->heading();
  ui->queuePointer({PointerPhase::Move, x + 200, y});
  e().runFrames(1);
  // The added 360 and fmod keep a turn past zero positive: from 350 to 30 is -320, plus 360 gives
  // 40. The test needs the 200 pixels to turn the table by less than a full circle.
  EXPECT_NEAR(std::fmod(table->heading() - held + 360.0f, 360.0f), 200 * table->degreesPerPixel, 0.01f);
  const float dragged = table->heading();
  e().runFrames(30);
  EXPECT_FLOAT_EQ(table->heading(), dragged);  // held still while the finger is down
  ui->queuePointer({PointerPhase::Up, x + 200, y});
  e().advance(1.0);
  EXPECT_FLOAT_EQ(table->heading(), dragged);  // a rest after the drag
  // Three seconds after the release in all, by which time the table must be turning by itself
  // again.
  e().advance(2.0);
  EXPECT_NE(table->heading(), dragged);
}

TEST_F(ShowroomTest, PressingTheButtonsBrowsesLikeAPlayer) {
  load("MyCarSelection");
  // The loading page covers the scene for the first second, so the click waits until it has gone.
  e().advance(1.1);
  ScreenRect r;
  ASSERT_TRUE(ui->screenRect(*e().resolve("Canvas/NextBtn"), r));
  ui->click(r.centerX(), r.centerY());
  // No frame runs after the click: the index must change within it.
  EXPECT_EQ(showroom().carIndex, 1);
  EXPECT_TRUE(active("Canvas/PrevBtn"));
}

}  // namespace
}  // namespace vt::test
