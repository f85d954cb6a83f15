// The menu garage's own sound: "music" and "BtnSound" mute the page's music (the menu's, playing
// on) and its buttons' clicks while it is open. They sit under the settings' switches: a key
// silences, it never brings back what a switch turned off, and the menu is heard again once the
// page is left.
#include <algorithm>

#include "engine/audio/sound_player.h"
#include "game/menus/GarageKeys.h"
#include "menus_fixture.h"

namespace vt::test {
namespace {

class GarageSoundTest : public MenusTest {
 protected:
  void openGarage(int musicKey, int buttonKey, bool musicSwitchOff, bool soundSwitchOff = false) {
    run.reset();
    start("Menu");
    run->audio->listen(true);
    e().prefs().setInt(GarageKeys::kMusicMutedKey, musicKey);
    e().prefs().setInt(GarageKeys::kButtonSoundMutedKey, buttonKey);
    SoundPlayer::setMusicOff(e(), musicSwitchOff);
    SoundPlayer::setSoundOff(e(), soundSwitchOff);
    e().advance(1);
    ASSERT_TRUE(press("Canvas/Menupage/garagebtn"));
    e().advance(1);  // the menu button's own click dies away
    ASSERT_TRUE(active("Canvas/Car_Selection"));
  }
  // The loudest sample heard over the next `seconds`.
  float loudest(double seconds = 0.5) {
    float peak = 0;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      frames(1);
      peak = std::max(peak, run->audio->lastFramePeak());
    }
    return peak;
  }
  static constexpr float kHeard = 0.01f;
};

TEST_F(GarageSoundTest, TheMusicKeyMutesThePagesMusicUnderTheSettingsSwitch) {
  struct Case {
    int key;
    bool switchOff;
    bool heardOnThePage;
  };
  for (const Case c : {Case{0, false, true}, Case{1, false, false}, Case{0, true, false}, Case{1, true, false}}) {
    const std::string what = "\"music\" " + std::to_string(c.key) + (c.switchOff ? ", music switched off" : "");
    openGarage(c.key, 0, c.switchOff);
    EXPECT_EQ(loudest() > kHeard, c.heardOnThePage) << what;
    EXPECT_EQ(SoundPlayer::musicOff(e()), c.switchOff) << what << ": the key changed the switch";
    // Back in the menu its music plays as the switch says, whatever the key.
    ASSERT_TRUE(press("Canvas/Car_Selection/Canvas/BackBtn"));
    ASSERT_NE(untilScene("Menu"), -1);
    e().advance(1);
    EXPECT_EQ(loudest() > kHeard, !c.switchOff) << what << ": after leaving the garage";
  }
}

TEST_F(GarageSoundTest, TheButtonSoundKeyMutesOnlyThePagesClicks) {
  struct Case {
    int key;
    bool soundSwitchOff;
    bool clickHeard;
  };
  for (const Case c : {Case{0, false, true}, Case{1, false, false}, Case{0, true, false}}) {
    const std::string what = "\"BtnSound\" " + std::to_string(c.key) + (c.soundSwitchOff ? ", sound switched off" : "");
    openGarage(1, c.key, false, c.soundSwitchOff);  // the page's music muted, so a click is all there is
    ASSERT_LT(loudest(), kHeard) << what;
    ASSERT_TRUE(press("Canvas/Car_Selection/Canvas/Next_btn"));
    EXPECT_EQ(loudest() > kHeard, c.clickHeard) << what;
  }
  // The key is the page's: once it is left, the menu's buttons click again (its music switched
  // off here, so the click is all there is).
  openGarage(0, 1, true);
  ASSERT_TRUE(press("Canvas/Car_Selection/Canvas/BackBtn"));
  ASSERT_NE(untilScene("Menu"), -1);
  e().advance(2);
  ASSERT_LT(loudest(), kHeard);
  ASSERT_TRUE(press("Canvas/Menupage/settingsbtn"));
  EXPECT_GT(loudest(), kHeard) << "the menu's click stayed muted";
}

}  // namespace
}  // namespace vt::test
