/*
 * Polls the preference store each frame for a save problem and shows it as a toast for a limited
 * time. createSaveNotice builds the toast's objects and keeps them across scene changes.
 */
#include "game/pages/SaveNotice.h"

#include "engine/scene/engine.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace game {

void SaveNotice::bind(vt::Bindings<SaveNotice>& b) {
  b.field("toast", &SaveNotice::toast).field("message", &SaveNotice::message).field("seconds", &SaveNotice::seconds);
}

void SaveNotice::update() {
  const double now = engine().time().unscaledTime();
  if (std::optional<vt::PreferenceStore::Notice> notice = engine().prefs().takeNotice()) {
    if (vt::Text* line = message.get()) line->setKey(notice->key);
    toast.setActive(true);
    // A newer notice restarts the time: with 6 seconds, one at 10 s hides at 16 s, but another at
    // 14 s moves that to 20 s.
    hideAt_ = now + seconds;
    vt::logLine("save notice shown: " + notice->text);
  } else if (hideAt_ >= 0 && now >= hideAt_) {
    toast.setActive(false);
    hideAt_ = -1;
  }
}

void createSaveNotice(vt::Engine& e) {
  // Runs without the game's scene files (the service tests) have no notice.
  if (e.sceneFiles().root().empty()) return;
  for (vt::SceneObject* o : e.sceneFiles().build("pages/save_notice.json")) e.dontDestroyOnLoad(*o);
}

}  // namespace game
