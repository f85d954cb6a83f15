#pragma once
// The pages over a level, as the game ships them (content/scenes/pages/), tested with the real
// service side (remote values from a file, the ad simulator with its knobs) and, where a road
// needs it, the real level scene with its own pages.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/object_ref.h"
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

  // A shipped page, content/scenes/pages/FILE, instantiated by the game's scene loader as the
  // level scene instantiates it: a prefab, hidden until it is shown. A page whose file no
  // longer builds (a child renamed under a reference, a field that is gone) fails here with the
  // loader's message.
  template <class T>
  T& page(const std::string& file) {
    if (!e().scenes().has("InGame")) game::registerGameContent(e());
    const nlohmann::json holder = {{"objects", {{{"prefab", "pages/" + file}, {"active", false}}}}};
    e().sceneFiles().provide("page_under_test.json", holder.dump());
    std::string error;
    const std::vector<vt::SceneObject*> built = e().sceneFiles().build("page_under_test.json", nullptr, &error);
    T* p = built.size() == 1 ? built.front()->getComponent<T>() : nullptr;
    if (!p) throw std::runtime_error(error.empty() ? file + " has no page component at its top" : error);
    return *p;
  }
  // The page behaviour on one of the level's own pages.
  template <class T>
  T& pageOf(const vt::ObjectRef& o) {
    T* p = o ? o->getComponent<T>() : nullptr;
    if (!p) throw std::runtime_error("the level has no such page");
    return *p;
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
