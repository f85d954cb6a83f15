#pragma once
// The settings page of the menu: the language list of twenty UI languages, and the sound-effects
// and music switches of the sound player. The language lives in the localization service and the
// switches in the sound player, both kept across runs; the page only shows and flips them.
//
// Each switch is a pair of controls: the "off" control turns the thing off and is visible while
// it is on, the "on" control the other way round.
#include <string>
#include <vector>

#include "engine/scene/object_ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/widgets.h"

class setting_script : public vt::Behaviour {
  VT_BEHAVIOUR(setting_script)

 public:
  vt::ObjectRef Menupage;
  vt::ObjectRef soundOffObj, soundOnObj;
  vt::ObjectRef musicOffObj, musicOnObj;
  vt::BehaviourRef<vt::Dropdown> languagesDropdown;
  // Built by the page from the game's language table: the names shown, and the names the
  // localization service knows the languages by, in the order of the list.
  std::vector<std::string> languagesDisplay;
  std::vector<std::string> languages;

  static void bind(vt::Bindings<setting_script>& b) {
    b.field("Menupage", &setting_script::Menupage)
        .field("soundOffObj", &setting_script::soundOffObj)
        .field("soundOnObj", &setting_script::soundOnObj)
        .field("musicOffObj", &setting_script::musicOffObj)
        .field("musicOnObj", &setting_script::musicOnObj)
        .field("languagesDropdown", &setting_script::languagesDropdown)
        .method("DropDownIndexChange", &setting_script::DropDownIndexChange)
        .method("SoundOff", &setting_script::SoundOff)
        .method("SoundOn", &setting_script::SoundOn)
        .method("MusicOff", &setting_script::MusicOff)
        .method("MusicOn", &setting_script::MusicOn)
        .method("Home", &setting_script::Home)
        .method("PopulateList", &setting_script::PopulateList);
  }

  void awake() override;
  void start() override;

  void DropDownIndexChange(int index);
  void SoundOff();
  void SoundOn();
  void MusicOff();
  void MusicOn();
  void Home();
  void PopulateList();

 private:
  void showSwitch(bool off, const vt::ObjectRef& offObj, const vt::ObjectRef& onObj);
  // Switches one of the sound player's switches to `off`, unless it is there already.
  void setSwitch(bool off, bool (*isOff)(vt::Engine&), void (*setOff)(vt::Engine&, bool), const vt::ObjectRef& offObj,
                 const vt::ObjectRef& onObj);
};
