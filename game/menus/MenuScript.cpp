/*
 * Runs the main menu by switching page objects on and off: the play, settings and exit buttons
 * hide Menupage and show another page, and a close method or stepBack leads back. awake picks the
 * first page from flags set beforehand, start animates the title and buttons and runs the version
 * check, and update handles the back key. The ads and remote-configuration managers may be absent,
 * so their pointers are tested before use.
 */
#include "game/menus/MenuScript.h"

#include "engine/scene/engine.h"
#include "engine/scene/tween.h"
#include "engine/ui/widgets.h"
#include "game/menus/AppVersion.h"
#include "game/menus/CameraSettingsPage.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/ThemeOrganiser.h"
#include "game/menus/ThemeSelection.h"
#include "game/menus/StoreLinks.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/Constants.h"
#include "game/services/FirebaseManager.h"
#include "game/state/StaticDataHandler.h"

MenuScript* MenuScript::insti = nullptr;

void MenuScript::bind(vt::Bindings<MenuScript>& b) {
  b.method("Play_Btn", &MenuScript::Play_Btn)
      .method("Settings_Btn", &MenuScript::Settings_Btn)
      .method("More_Btn", &MenuScript::More_Btn)
      .method("Rateus", &MenuScript::Rateus)
      .method("exit_Btn", &MenuScript::exit_Btn)
      .method("Exit", &MenuScript::Exit)
      .method("closeExitPage", &MenuScript::closeExitPage)
      .method("CloseVersionPop", &MenuScript::CloseVersionPop)
      .method("VersionPopUpdate", &MenuScript::VersionPopUpdate)
      .method("ShowRecBanner", &MenuScript::ShowRecBanner)
      .method("ShowReward", &MenuScript::ShowReward)
      .method("CheckVersion", &MenuScript::CheckVersion)
      .field("Menupage", &MenuScript::Menupage)
      .field("title", &MenuScript::title)
      .field("Playbtn", &MenuScript::Playbtn)
      .field("settingsbtn", &MenuScript::settingsbtn)
      .field("morebtn", &MenuScript::morebtn)
      .field("rateusbtn", &MenuScript::rateusbtn)
      .field("setingspage", &MenuScript::setingspage)
      .field("Levelselectionpage", &MenuScript::Levelselectionpage)
      .field("versionPage", &MenuScript::versionPage)
      .field("exitPage", &MenuScript::exitPage)
      .field("ThemeSelectionPage", &MenuScript::ThemeSelectionPage);
}

void MenuScript::awake() {
  vt::logLine(std::string(from_completepage ? "True" : "False"));
  insti = this;
  menu = this;
  // If both flags are set, the theme page wins. Both are then cleared, so the next awake opens on
  // the ordinary menu unless one is set again.
  if (to_theme_page) {
    Menupage.setActive(false);
    Levelselectionpage.setActive(false);
    ThemeSelectionPage.setActive(true);
    from_completepage = false;
    to_theme_page = false;
  } else if (from_completepage) {
    vt::logLine(std::string("from_completepage") + (from_completepage ? "True" : "False"));
    Menupage.setActive(false);
    Levelselectionpage.setActive(true);
    from_completepage = false;
  }
}

void MenuScript::start() {
  engine().time().setTimeScale(1);
  // The end scale is the object's present one, so it must be read before the tween starts to
  // change it. An unset reference is skipped, so a scene may lack some of these objects.
  auto popIn = [](const vt::ObjectRef& ref, float delay) {
    vt::SceneObject* o = ref.get();
    if (!o) return;
    vt::ScaleTweenOptions t;
    t.from = vt::Vec3{};
    t.to = o->transform().localScale();
    t.speed = 0.8f;
    t.delay = delay;
    t.easing = vt::Ease::OutElastic;
    vt::ScaleTween::start(*o, t);
  };
  popIn(title, 0.2f);
  popIn(Playbtn, 0.5f);
  popIn(morebtn, 0.5f);
  popIn(settingsbtn, 0.8f);
  popIn(rateusbtn, 1.0f);
  engine().app().setKeepScreenOn(true);
  StaticDataHandler& state = StaticDataHandler::instance();
  // The flag is kept in StaticDataHandler rather than in this object, so coming back to the menu
  // does not repeat the check. It is set whatever the check found.
  if (!state.isVersionShowed) {
    CheckVersion();
    state.isVersionShowed = true;
  }
}

void MenuScript::update() {
  // The free-coins video, once it has loaded (the loading overlay covers the menu until then).
  if (AdsManager::instance) AdsManager::instance->ShowLoadedRewardedVideo();
  // Held on the main menu (or its exit page), the back key asks for the exit page in every frame;
  // pressed on another page of the menu, it steps back once, and that same press opens nothing.
  const vt::Input& in = engine().input();
  if (in.getKeyDown("escape")) {
    // Decided in the frame of the press and kept while the key is held. stepBack may show Menupage
    // during that same press; testing the pages afresh in the next frame would then open the exit
    // page.
    backOnMenu_ = Menupage.activeSelf() || exitPage.activeSelf();
    if (!backOnMenu_) stepBack();
  }
  if (in.getKey("escape") && backOnMenu_) exit_Btn();
}

// Layers are tried from the top down and only the first one found reacts, so the order of the
// branches is the rule: a new page that can lie over another must be tested before it. If no
// branch matches, the press does nothing.
void MenuScript::stepBack() {
  // An open drop-down list (the language list) is the top layer: back closes only it.
  vt::Dropdown* open = nullptr;
  // Only a list that is active and enabled counts, so one left expanded on a hidden page does not
  // swallow the press.
  engine().forEachObject([&](vt::SceneObject& o) {
    if (auto* d = o.getComponent<vt::Dropdown>(); d && d->expanded && d->isActiveAndEnabled()) open = d;
  });
  if (open) {
    open->expanded = false;
    open->highlight = -1;
  } else if (auto* popup = engine().findObjectOfType<ThemeOrganiser>()) {
    popup->ClosePop();
  } else if (vt::SceneObject* levels = Levelselectionpage.get(); levels && levels->activeInHierarchy()) {
    auto* page = levels->getComponent<LevelSelection>();
    // Once the loading page is up, a level has been chosen and LoadScene is scheduled, so the
    // press is used up here without going back.
    if (page && !(page->LoadingPage && page->LoadingPage->activeInHierarchy())) page->Back_OnClick();
  } else if (vt::SceneObject* modes = ThemeSelectionPage.get(); modes && modes->activeInHierarchy()) {
    if (auto* page = modes->getComponent<ThemeSelection>()) page->closeBtn();
  } else if (auto* camera = engine().findObjectOfType<CameraSettingsPage>()) {
    camera->Back();  // the camera page steps back to the settings, not to the menu
  } else if (setingspage.activeSelf()) {
    setingspage.setActive(false);
    Menupage.setActive(true);
  }
}

void MenuScript::onDestroy() {
  // Each pointer is cleared only while it still names this object, so a menu that woke later keeps
  // its own.
  if (insti == this) insti = nullptr;
  if (menu == this) menu = nullptr;
}

// Menupage's own flag may stay on while the object that carries this script is hidden, so both are
// tested.
bool MenuScript::menuPageShown() const { return gameObject().activeInHierarchy() && Menupage.activeSelf(); }

// Compares parsed versions rather than text, since as text "1.10" sorts below "1.9". One side that
// does not parse is enough for Unreadable, and equal versions give NotNewer.
MenuScript::VersionCheck MenuScript::CompareVersions(const std::string& remote, const std::string& installed) {
  auto r = AppVersion::parse(remote), i = AppVersion::parse(installed);
  if (!r || !i) return VersionCheck::Unreadable;
  return *r > *i ? VersionCheck::Newer : VersionCheck::NotNewer;
}

void MenuScript::CheckVersion() {
  FirebaseManager* remote = FirebaseManager::instance;
  const std::string current = remote ? remote->GetFirebaseValue(Constants::currentAppVersion) : std::string();
  const std::string& installed = engine().app().version();
  // No remote manager also ends here, because the value then stays empty. This case is passed over
  // silently, while text that is present but does not parse is logged below.
  if (current.empty() || installed.empty()) return;
  switch (CompareVersions(current, installed)) {
    case VersionCheck::Newer:
      versionPage.setActive(true);
      break;
    case VersionCheck::Unreadable:
      vt::logLine("currentAppVersion '" + current + "' or the installed version '" + installed +
                  "' is not a version number; no update page");
      break;
    case VersionCheck::NotNewer:
      break;
  }
}

void MenuScript::Play_Btn() {
  Menupage.setActive(false);
  ThemeSelectionPage.setActive(true);
  vt::logLine("play");
}

void MenuScript::Settings_Btn() {
  Menupage.setActive(false);
  setingspage.setActive(true);
  vt::logLine("Settings_Btn");
}

void MenuScript::More_Btn() { StoreLinks::open(engine(), "developer_page"); }

void MenuScript::Rateus() {
  StoreLinks::open(engine(), "store_page");
  vt::logLine("rateus");
}

// Besides the button, update calls this in each frame while the back key is held on the menu, so
// whatever is added here must bear being repeated.
void MenuScript::exit_Btn() {
  exitPage.setActive(true);
  Menupage.setActive(false);
  if (AdsManager::instance) AdsManager::instance->ShowInterstitialOnExit();
  vt::logLine("exit_Btn");
}

void MenuScript::Exit() { engine().app().quit(); }

void MenuScript::closeExitPage() {
  exitPage.setActive(false);
  Menupage.setActive(true);
}

// Reports that the player dismissed the page; VersionPopUpdate closes it too, but sends no such
// event.
void MenuScript::CloseVersionPop() {
  versionPage.setActive(false);
  AnalyticsManager::instance().EventTrigger("Version_page_close");
}

// The page closes once the store has been asked for, without waiting for an update; the version
// check does not bring it back while isVersionShowed stays set.
void MenuScript::VersionPopUpdate() {
  StoreLinks::open(engine(), "store_page");
  versionPage.setActive(false);
}

// Works as a toggle. The early return leaves isShow alone when there is no ads manager, so a press
// that had no effect does not flip it.
void MenuScript::ShowRecBanner() {
  AdsManager* ads = AdsManager::instance;
  if (!ads) return;
  if (isShow) {
    ads->HideRectangleBanner();
    isShow = false;
  } else {
    ads->ShowRectangleBanner();
    isShow = true;
  }
}

void MenuScript::ShowReward() {
  AdsManager* ads = AdsManager::instance;
  if (!ads) return;
  // The button promises free coins: the video pays the cash reward.
  ads->setRewardPurpose(AdsManager::RewardPurpose::Cash);
  // The panel goes up before the request, so the menu is already covered while the video loads;
  // update then shows the video in a later frame.
  if (ads->loadingPanel) ads->loadingPanel->setActive(true);
  ads->ShowReward();
}
