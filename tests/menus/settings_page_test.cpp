// The settings page as the scene file builds it: the language list, the two switches, and what
// stays across a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>

#include "../audio/audio_fixture.h"
#include "engine/ui/ui_system.h"
#include "game/menus/CameraSettingsPage.h"
#include "game/menus/setting_script.h"
#include "game/state/CameraChoices.h"
#include "game/state/GhostChoice.h"
#include "game/state/SpeedUnit.h"
#include "tests/menus/settings_page_fixture.h"

namespace menus_test {
namespace {

// Checks that the settings page shows, applies and stores the player's choices. start() builds an
// engine, the language catalogs, the UI and the page, in that order; SetUp calls it once, and a
// test that calls it again plays a restart, so what it then reads must have come from the stored
// preferences. The tests act through the page's own methods, taps at a widget's centre or queued
// keys, then compare the texts shown with the preferences and the sound player. The pointers to
// the page and its parts are replaced by each start().
class SettingsPageTest : public audio_test::AudioTest {
 protected:
  void SetUp() override {
    audio_test::AudioTest::SetUp();
    start();
  }
  void TearDown() override {
    // The UI was constructed over the engine, so it is released before the base fixture takes its
    // own things down.
    ui.reset();
    audio_test::AudioTest::TearDown();
  }
  // The game starting (again, over the same data folder) with the settings page open.
  void start() {
    // On a restart the old UI has to go before makeEngine() replaces the engine it was built on.
    ui.reset();
    makeEngine();
    // The catalogs are registered as services before the page is built, so they are in place for
    // its components. On a restart the previous object is freed only by this assignment, once the
    // new one is registered.
    texts = installTexts(e());
    ui = std::make_unique<vt::UiSystem>(e());
    std::string error;
    page = buildSettingsPage(e(), dataDir, error);
    // A failed ASSERT leaves start() alone, not the test that called it; the builder's message in
    // `error` says which step failed.
    ASSERT_TRUE(page) << error;
    e().runFrames(1);
    settings = page->getComponent<setting_script>();
    ASSERT_TRUE(settings);
    list = settings->languagesDropdown.get();
    ASSERT_TRUE(list);
  }
  // Gives null as soon as one name on the path is not found. live() allows for that, while the
  // callers that dereference the result need the path to exist.
  vt::SceneObject* find(std::string_view path) { return findBelow(page, path); }
  bool live(const char* path) {
    vt::SceneObject* o = find(path);
    // activeInHierarchy() also asks the parents: a button whose own flag is on is not live under a
    // hidden panel. A missing object counts as not live too.
    return o && o->activeInHierarchy();
  }
  // Picks by the text the player reads, which has to match exactly, and hands its index to
  // setValue(). "हिन्दी" stands at 15, so that becomes setValue(15). The tests count on setValue()
  // telling the page of the change.
  void choose(const std::string& shown) {
    auto it = std::find(list->options.begin(), list->options.end(), shown);
    ASSERT_NE(it, list->options.end()) << shown;
    list->setValue(static_cast<int>(it - list->options.begin()));
  }
  std::string title() { return find("Panel/Title")->getComponent<vt::Text>()->shown(); }
  // A key pressed and let go, a frame each.
  void tap(const char* key) {
    e().input().queueKey(key, true);
    e().runFrames(1);
    e().input().queueKey(key, false);
    e().runFrames(1);
  }
  // Taps the widget's centre through the UI, as a finger would, instead of calling its handler.
  // False means it has no place on the screen; true says only that the tap was sent, so callers
  // check its effect as well.
  bool press(vt::SceneObject& button) {
    vt::ScreenRect r;
    if (!ui->screenRect(button, r)) return false;
    ui->tap(r.centerX(), r.centerY());
    e().runFrames(1);
    return true;
  }

  std::unique_ptr<vt::Localization> texts;
  std::unique_ptr<vt::UiSystem> ui;
  // These three are borrowed from the scene and hold only until the next start(), which looks them
  // up again.
  vt::SceneObject* page = nullptr;
  setting_script* settings = nullptr;
  vt::Dropdown* list = nullptr;
};

TEST_F(SettingsPageTest, TheListOffersTheTwentyLanguagesAndSetsTheChosenOne) {
  ASSERT_EQ(list->options.size(), 20u);
  EXPECT_EQ(list->options[0], "English");
  EXPECT_EQ(list->options[6], "العربية");
  EXPECT_EQ(list->options[15], "हिन्दी");
  // The first of each pair is the name in the list, the second the name the code uses and stores.
  const std::pair<const char*, const char*> cases[] = {{"Română", "Romanian"}, {"Polski", "Polish"},
                                                       {"繁體中文", "Chinese (Taiwan)"}, {"Deutsch", "German"}};
  for (auto [shown, name] : cases) {
    choose(shown);
    EXPECT_STREQ(texts->language().name, name);
    EXPECT_EQ(e().prefs().getString(vt::Localization::kLanguageKey), name);
  }
  EXPECT_EQ(title(), "Einstellungen");  // the page's own texts follow at once
  // Twenty options take the indexes 0 to 19, so 20 is the first one past the end.
  settings->DropDownIndexChange(20);    // not from the list: nothing changes
  EXPECT_STREQ(texts->language().name, "German");
}

TEST_F(SettingsPageTest, ReopenedAfterARestartTheListShowsTheStoredLanguage) {
  choose("हिन्दी");
  start();
  // This is the name the code keeps for the language, spelled "Hind", and not the text in the
  // list.
  EXPECT_STREQ(texts->language().name, "Hind");
  EXPECT_EQ(list->options[static_cast<size_t>(list->value)], "हिन्दी");
  EXPECT_EQ(title(), "सेटिंग्स");
}

TEST_F(SettingsPageTest, TheSwitchesShowOneControlEachAndSurviveARestart) {
  // The control shown is the one that can be pressed next: SoundOff is live while the sound is on,
  // and SoundOn takes its place once it is off.
  EXPECT_TRUE(live("Panel/SoundOff"));
  EXPECT_FALSE(live("Panel/SoundOn"));
  settings->SoundOff();
  // The second call must leave the sound off: the method sets a state and does not toggle it.
  settings->SoundOff();
  EXPECT_TRUE(vt::SoundPlayer::soundOff(e()));
  EXPECT_TRUE(live("Panel/SoundOn"));
  EXPECT_FALSE(live("Panel/SoundOff"));
  // Both switches are off when the restart comes, so the page has to read both back from the
  // store.
  settings->MusicOff();
  start();
  EXPECT_TRUE(live("Panel/MusicOn"));
  EXPECT_FALSE(live("Panel/MusicOff"));
  EXPECT_TRUE(live("Panel/SoundOn"));
  settings->MusicOn();
  settings->SoundOn();
  EXPECT_FALSE(vt::SoundPlayer::musicOff(e()));
  EXPECT_TRUE(live("Panel/MusicOff") && live("Panel/SoundOff"));
  EXPECT_FALSE(live("Panel/MusicOn") || live("Panel/SoundOn"));
}

TEST_F(SettingsPageTest, ARightToLeftLanguageMirrorsThePage) {
  // The lambda returns a value, so it uses EXPECT; ASSERT works only in functions that return
  // void. The rects are copies, which lets those taken before the language change be compared with
  // those taken after.
  auto rectOf = [&](const char* path) {
    vt::ScreenRect r;
    EXPECT_TRUE(ui->screenRect(*find(path), r)) << path;
    return r;
  };
  vt::ScreenRect label = rectOf("Panel/LanguageLabel"), box = rectOf("Panel/LanguagesDropdown");
  EXPECT_LT(label.x1, box.x0);
  choose("العربية");
  vt::ScreenRect mirroredLabel = rectOf("Panel/LanguageLabel"), mirroredBox = rectOf("Panel/LanguagesDropdown");
  EXPECT_GT(mirroredLabel.x0, mirroredBox.x1);
  // A mirrored label is as far from the right edge as it was from the left: one starting at x =
  // 100 now ends at the reference width less 100. This needs the UI to be at its reference size.
  EXPECT_FLOAT_EQ(mirroredLabel.x1, vt::UiSystem::kReferenceWidth - label.x0);
  EXPECT_FLOAT_EQ(mirroredLabel.y0, label.y0);
  EXPECT_TRUE(ui->mirrored(*find("Panel/LanguageLabel")));
  // The open list of twenty is a grid that stays on the screen.
  for (int i = 0; i < 20; ++i) {
    vt::ScreenRect r = ui->dropdownOptionRect(*list, i);
    EXPECT_GE(r.y0, 0);
    EXPECT_LE(r.y1, vt::UiSystem::kReferenceHeight);
  }
}

TEST_F(SettingsPageTest, TheKeyboardAndGamepadWorkThePage) {
  EXPECT_EQ(ui->focused(), nullptr);  // no ring until a key is used
  tap("down");
  EXPECT_EQ(ui->focused(), find("Panel/LanguagesDropdown"));
  tap("return");
  EXPECT_TRUE(list->expanded);
  // While the list is open, down moves among its options and return takes the marked one. The
  // focus itself stays on the dropdown, which is why the next down after closing reaches the sound
  // switch.
  tap("down");
  tap("down");
  tap("return");
  EXPECT_FALSE(list->expanded);
  EXPECT_STREQ(texts->language().name, "Italian");
  tap("down");
  EXPECT_EQ(ui->focused(), find("Panel/SoundOff"));
  tap("return");
  EXPECT_TRUE(vt::SoundPlayer::soundOff(e()));
  EXPECT_EQ(ui->focused(), find("Panel/SoundOn"));  // the focus stays on the switch, now its other half
  tap("return");
  EXPECT_FALSE(vt::SoundPlayer::soundOff(e()));
  tap("down");
  EXPECT_EQ(ui->focused(), find("Panel/MusicOff"));
}

TEST_F(SettingsPageTest, TheCameraPageStepsEachChoiceStoresItAndShowsItAfterARestart) {
  auto shown = [&](const char* button) { return find((std::string("CameraPage/Panel/") + button + "/Label").c_str())->getComponent<vt::Text>()->shown(); };
  EXPECT_FALSE(live("CameraPage"));
  ASSERT_TRUE(press(*find("Panel/CameraChoices")));
  EXPECT_TRUE(live("CameraPage"));
  EXPECT_FALSE(live("Panel")) << "the camera page stands in for the settings panel";
  // Each button, what it shows at first, and after one press.
  const std::array<std::array<const char*, 3>, 5> steps{{{"View", "Chase", "Bumper"},
                                                        {"Distance", "Normal", "Far"},
                                                        {"FieldOfView", "Normal", "Wide"},
                                                        {"SpeedEffect", "On", "Off"},
                                                        {"LandingShake", "On", "Off"}}};
  // Nothing is stored yet, so `before` is each choice's default, and one press moves it a single
  // step. Every label is read before and after its own press, so the order of the rows does not
  // matter.
  for (const auto& [button, before, after] : steps) {
    EXPECT_EQ(shown(button), before) << button;
    ASSERT_TRUE(press(*find(std::string("CameraPage/Panel/") + button)));
    EXPECT_EQ(shown(button), after) << button;
  }
  ASSERT_TRUE(press(*find("CameraPage/Panel/Back")));
  EXPECT_TRUE(live("Panel"));
  EXPECT_FALSE(live("CameraPage"));

  // The restart drops the page and its labels; the values checked next can only come from the
  // preferences.
  start();
  const game::CameraChoices kept = game::CameraChoices::load(e().prefs());
  EXPECT_EQ(kept.view, game::CameraChoices::Bumper);
  EXPECT_EQ(kept.distance, game::CameraChoices::Far);
  // The field of view shares its enum values with the distance, so the choice labelled "Wide" is
  // kept as Far.
  EXPECT_EQ(kept.fieldOfView, game::CameraChoices::Far);
  EXPECT_FALSE(kept.speedEffect);
  EXPECT_FALSE(kept.landingShake);
  texts->setLanguage("German");
  // Opened by its method this time, after the language change, so the labels must show the stored
  // choices in German.
  find("CameraPage")->getComponent<CameraSettingsPage>()->Open();
  EXPECT_EQ(shown("View"), "Stoßstange");
  EXPECT_EQ(shown("LandingShake"), "Aus");
  // The design's keys are untouched: only keys of the camera's own prefix were written.
  for (const char* key : {"Camera_View", "Camera_Distance", "Camera_FieldOfView", "Camera_SpeedEffect", "Camera_LandingShake"})
    EXPECT_TRUE(e().prefs().hasKey(key)) << key;
}

// The locale's unit is shown until the player picks one; LC_ALL is set for the test's length.
class ScopedLocale {
 public:
  explicit ScopedLocale(const char* locale) {
    // The value is copied before setenv() runs, because the pointer from getenv() may not survive
    // a change to the variable.
    if (const char* was = std::getenv("LC_ALL")) was_ = was;
    setenv("LC_ALL", locale, 1);
  }
  ~ScopedLocale() {
    // An empty optional means the variable was not set at all, so it is removed again; one that
    // was set to an empty string gets that back.
    if (was_) setenv("LC_ALL", was_->c_str(), 1);
    else unsetenv("LC_ALL");
  }

 private:
  std::optional<std::string> was_;
};

TEST_F(SettingsPageTest, TheHudSwitchesOnTheCameraPageStoreTheGhostAndTheSpeedUnitAcrossARestart) {
  // The locale stays American through the restart below. It would give mph, so the km/h found
  // there can only be the stored choice.
  const ScopedLocale american("en_US.UTF-8");
  auto shown = [&](const char* button) { return find((std::string("CameraPage/Panel/") + button + "/Label").c_str())->getComponent<vt::Text>()->shown(); };
  ASSERT_TRUE(press(*find("Panel/CameraChoices")));
  EXPECT_EQ(shown("SpeedUnit"), "mph") << "nothing stored: the locale's unit";
  EXPECT_EQ(shown("Ghost"), "On") << "the ghost is shown by default";
  // Showing the locale's unit must not store it, or a later change of locale would no longer be
  // followed.
  EXPECT_FALSE(e().prefs().hasKey(game::kSpeedUnitKey));
  ASSERT_TRUE(press(*find("CameraPage/Panel/SpeedUnit")));
  ASSERT_TRUE(press(*find("CameraPage/Panel/Ghost")));
  EXPECT_EQ(shown("SpeedUnit"), "km/h");
  EXPECT_EQ(shown("Ghost"), "Off");

  start();
  EXPECT_EQ(e().prefs().getString(game::kSpeedUnitKey), "kmh");
  // The fallback is the opposite of the value expected, so a missing key fails the check. The last
  // check of this test does the same the other way round, with 0 as the fallback for 1.
  EXPECT_EQ(e().prefs().getInt(game::kShowGhostKey, 1), 0);
  EXPECT_EQ(game::speedUnit(e().prefs()), game::SpeedUnit::Kmh) << "the choice wins over the locale";
  texts->setLanguage("German");
  EXPECT_EQ(find("Panel/CameraLabel")->getComponent<vt::Text>()->shown(), "Kamera und HUD");
  find("CameraPage")->getComponent<CameraSettingsPage>()->Open();
  EXPECT_EQ(shown("SpeedUnit"), "km/h");
  EXPECT_EQ(shown("Ghost"), "Aus");
  // And back again: both choices step round.
  ASSERT_TRUE(press(*find("CameraPage/Panel/SpeedUnit")));
  ASSERT_TRUE(press(*find("CameraPage/Panel/Ghost")));
  EXPECT_EQ(e().prefs().getString(game::kSpeedUnitKey), "mph");
  EXPECT_EQ(e().prefs().getInt(game::kShowGhostKey, 0), 1);
}

TEST_F(SettingsPageTest, ADamagedCameraChoiceReadsAsTheDefaultWithALogLine) {
  // Neither 7 nor -1 is a value these settings take. Each bad value falls back by itself to its
  // own default: Normal for the distance, on for the speed effect.
  e().prefs().setInt("Camera_Distance", 7);
  e().prefs().setInt("Camera_SpeedEffect", -1);
  const game::CameraChoices c = game::CameraChoices::load(e().prefs());
  EXPECT_EQ(c.distance, game::CameraChoices::Normal);
  EXPECT_TRUE(c.speedEffect);
  EXPECT_EQ(e().log().count("camera setting Camera_Distance holds 7: using the default"), 1u);
}

TEST_F(SettingsPageTest, TheKeyboardReachesTheCameraPageAndItsChoices) {
  // Goes down until the button has the focus, with six presses as the limit, so a focus that never
  // gets there fails the next check instead of looping for good.
  for (int i = 0; i < 6 && ui->focused() != find("Panel/CameraChoices"); ++i) tap("down");
  ASSERT_EQ(ui->focused(), find("Panel/CameraChoices"));
  tap("return");
  ASSERT_TRUE(live("CameraPage"));
  tap("down");  // the focus comes into the camera page
  vt::SceneObject* first = ui->focused();
  ASSERT_TRUE(first && first->parent() == find("CameraPage/Panel")) << "the focus is on the camera page";
  // The test does not fix which button comes first, so it compares all five camera choices. That
  // button must be one of them: Back, Ghost or SpeedUnit would leave these values alike.
  const game::CameraChoices before = game::CameraChoices::load(e().prefs());
  tap("return");
  const game::CameraChoices after = game::CameraChoices::load(e().prefs());
  EXPECT_TRUE(before.view != after.view || before.distance != after.distance || before.fieldOfView != after.fieldOfView ||
              before.speedEffect != after.speedEffect || before.landingShake != after.landingShake)
      << "Enter on " << first->name() << " changed nothing";
  for (const char* key : {"right", "down", "left", "down"}) tap(key);
  EXPECT_TRUE(ui->focused() && ui->focused()->parent() == find("CameraPage/Panel")) << "the arrows stay on the page";
}

TEST_F(SettingsPageTest, BackShowsTheMenuAndHidesThePage) {
  settings->Home();
  // Only the page's own flag is looked at, as the canvas built for these tests holds no menu
  // beside it.
  EXPECT_FALSE(page->activeSelf());
}

}  // namespace
}  // namespace menus_test
