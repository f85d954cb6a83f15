#pragma once
// The scene "Menu": the main menu page with play, settings, more games and rate, the exit page,
// and the update page shown once per run when the remote configuration names a newer version.
// Loaded on the way back from a level or the showroom, it opens on the page the player came from.
#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"
#include "game/services/MenuLinks.h"

class MenuScript : public vt::Behaviour, public MenuLinks {
  VT_BEHAVIOUR(MenuScript)

 public:
  vt::ObjectRef Menupage;
  vt::ObjectRef title;
  vt::ObjectRef Playbtn;
  vt::ObjectRef settingsbtn;
  vt::ObjectRef morebtn;
  vt::ObjectRef rateusbtn;
  vt::ObjectRef setingspage;
  vt::ObjectRef Levelselectionpage;
  vt::ObjectRef versionPage;
  vt::ObjectRef exitPage;
  vt::ObjectRef ThemeSelectionPage;

  // The wishes of where it opens, from_completepage and to_theme_page, are MenuLinks'.
  static MenuScript* insti;

  static void bind(vt::Bindings<MenuScript>& b);

  void Play_Btn();
  void Settings_Btn();
  void More_Btn();
  void Rateus();
  void exit_Btn();
  void Exit();
  void closeExitPage();
  void CloseVersionPop();
  void VersionPopUpdate();
  void ShowRecBanner();
  void ShowReward();
  void CheckVersion();

  // Whether a remote version is newer than the installed one; a text that is not a version
  // reads as not newer (and is logged once by the caller).
  enum class VersionCheck { Newer, NotNewer, Unreadable };
  static VersionCheck CompareVersions(const std::string& remote, const std::string& installed);

  bool menuPageShown() const override;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void stepBack();

  bool isShow = false;
  bool backOnMenu_ = false;  // the back key went down while the main menu was shown
};
