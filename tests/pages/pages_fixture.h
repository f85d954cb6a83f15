#pragma once
// The pages over a level, tested with the real service side (remote values from a file, the ad
// simulator with its knobs) and, where a road needs it, the real level scene.
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/ui/widgets.h"
#include "game/level/Car_Manager.h"
#include "game/level/GameManager.h"
#include "game/level/Timer.h"
#include "game/scenes/GameContent.h"
#include "game/state/StaticDataHandler.h"
#include "services/game_services_fixture.h"

namespace pages_test {

class PagesTest : public vt::test::GameServicesTest {
 protected:
  // The service side as a run has it, with the run's audio (the pages set its volume).
  void run(const nlohmann::json& remote = nlohmann::json::object(), vt::ServiceSettings s = vt::test::testSettings()) {
    audio = vt::installAudio(e());
    GameServicesTest::run(remote, std::move(s));
  }
  void restart() {
    audio.reset();
    GameServicesTest::restart();
  }
  void TearDown() override {
    audio.reset();
    GameServicesTest::TearDown();
  }
  std::unique_ptr<vt::AudioSystem> audio;

  // A page object, inactive, with component T and the named children the test points it at.
  template <class T>
  T& page(const std::string& name) {
    vt::SceneObject& o = e().createObject(name);
    o.setActive(false);
    return o.addComponent<T>();
  }
  vt::ObjectRef child(vt::Behaviour& page, const std::string& name, bool active = false) {
    vt::SceneObject& o = e().createObject(name, &page.gameObject());
    o.setActive(active);
    return o;
  }
  vt::BehaviourRef<vt::Text> text(vt::Behaviour& page, const std::string& name) {
    vt::SceneObject& o = e().createObject(name, &page.gameObject());
    return o.addComponent<vt::Text>();
  }
  static std::string shown(const vt::BehaviourRef<vt::Text>& t) { return t ? t->text : "(none)"; }

  // The level scene on `level`, past the help page, with the car and respawn points in place.
  void startLevel(int level) {
    if (!e().scenes().has("InGame")) game::registerGameContent(e());
    e().prefs().setString("IsFirst", "false");
    e().prefs().setInt("Freemode", 0);
    StaticDataHandler::instance().SelectedLevel = level;
    ASSERT_TRUE(e().scenes().switchNow("InGame"));
    e().advance(2.1);
    ASSERT_NE(Car_Manager::instance, nullptr);
  }
  void advance(double seconds) { e().advance(seconds); }
  int cash() { return e().prefs().getInt("totalcash", 0); }
  bool event(const std::string& name, const std::string& value) {
    for (const auto& ev : e().analytics().events())
      if (ev.name == name && !ev.params.empty() && ev.params.front().value == value) return true;
    return false;
  }
  bool overlayShown() { return AdsManager::adsManager->loadingPanel->activeSelf(); }
};

}  // namespace pages_test
