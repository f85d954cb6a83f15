/*
 * Connects the settings page to the localization service and the sound player. awake builds two
 * parallel name lists and subscribes to the dropdown, then start fills the dropdown and sets the
 * switch controls to the stored state. Later changes go through DropDownIndexChange and setSwitch.
 */
#include "game/menus/setting_script.h"

#include "engine/audio/sound_player.h"
#include "engine/scene/engine.h"
#include "engine/core/log.h"
#include "engine/services/localization.h"

void setting_script::awake() {
  for (const vt::Language& l : vt::languages()) {
    languagesDisplay.emplace_back(l.shown);
    languages.emplace_back(l.name);
  }
  if (vt::Dropdown* d = languagesDropdown.get())
    d->onValueChanged.push_back([this](int index) { DropDownIndexChange(index); });
}

void setting_script::start() {
  PopulateList();
  showSwitch(vt::SoundPlayer::soundOff(engine()), soundOffObj, soundOnObj);
  showSwitch(vt::SoundPlayer::musicOff(engine()), musicOffObj, musicOnObj);
}

void setting_script::PopulateList() {
  vt::Dropdown* d = languagesDropdown.get();
  if (!d) return;
  // A position in the dropdown is used as an index into languages, so the options must begin
  // empty. Names are appended, so a second call would list each of them twice.
  d->options.insert(d->options.end(), languagesDisplay.begin(), languagesDisplay.end());
  const vt::Localization* texts = engine().service<vt::Localization>();
  if (!texts) return;
  for (size_t i = 0; i < languages.size(); ++i)
    if (languages[i] == texts->language().name) d->setValue(static_cast<int>(i));
}

void setting_script::DropDownIndexChange(int index) {
  // The range is checked while the index is still signed; a negative one cast to size_t would
  // become a huge position.
  if (index < 0 || index >= static_cast<int>(languages.size())) {
    vt::logLine("settings: no language at position " + std::to_string(index));
    return;
  }
  if (vt::Localization* texts = engine().service<vt::Localization>()) texts->setLanguage(languages[static_cast<size_t>(index)]);
}

void setting_script::showSwitch(bool off, const vt::ObjectRef& offObj, const vt::ObjectRef& onObj) {
  // With off true, offObj is hidden and onObj shown, leaving the control that can undo the state.
  offObj.setActive(!off);
  onObj.setActive(off);
}

void setting_script::setSwitch(bool off, bool (*isOff)(vt::Engine&), void (*setOff)(vt::Engine&, bool),
                               const vt::ObjectRef& offObj, const vt::ObjectRef& onObj) {
  // When the switch is already in the wanted state, neither the player nor the controls are
  // touched.
  if (isOff(engine()) == off) return;
  setOff(engine(), off);
  showSwitch(off, offObj, onObj);
}

void setting_script::SoundOff() { setSwitch(true, vt::SoundPlayer::soundOff, vt::SoundPlayer::setSoundOff, soundOffObj, soundOnObj); }
void setting_script::SoundOn() { setSwitch(false, vt::SoundPlayer::soundOff, vt::SoundPlayer::setSoundOff, soundOffObj, soundOnObj); }
void setting_script::MusicOff() { setSwitch(true, vt::SoundPlayer::musicOff, vt::SoundPlayer::setMusicOff, musicOffObj, musicOnObj); }
void setting_script::MusicOn() { setSwitch(false, vt::SoundPlayer::musicOff, vt::SoundPlayer::setMusicOff, musicOffObj, musicOnObj); }

void setting_script::Home() {
  Menupage.setActive(true);
  gameObject().setActive(false);
}
