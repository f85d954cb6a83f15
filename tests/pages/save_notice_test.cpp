// The save notice: when progress cannot be saved (here: another copy of the game holds the saves)
// the player is told once, over the scene, and the toast goes away by itself.
#include <gtest/gtest.h>

#include "core/test_support.h"
#include "engine/scene/engine.h"
#include "engine/preferences/preference_store.h"
#include "engine/scene/scene_object.h"
#include "game/pages/SaveNotice.h"
#include "game/scenes/GameContent.h"

namespace {

TEST(SaveNotice, TellsThePlayerOnceThatProgressIsNotSavedAndGoesAway) {
  const std::string dir = vt::test::tempDir("vt-save-notice");
  vt::PreferenceStore otherCopy;
  ASSERT_TRUE(otherCopy.open(dir + "/prefs.db"));
  vt::Engine e(vt::EngineConfig{dir, false, false});
  game::registerGameContent(e);
  ASSERT_TRUE(e.scenes().switchNow("Menu"));
  game::createSaveNotice(e);
  auto* notice = e.findObjectOfType<game::SaveNotice>(true);
  ASSERT_NE(notice, nullptr);
  vt::SceneObject* toast = notice->toast.get();
  ASSERT_NE(toast, nullptr);
  EXPECT_FALSE(toast->activeSelf());

  e.advance(0.1);
  EXPECT_TRUE(toast->activeInHierarchy());
  EXPECT_EQ(notice->message.get()->key, "pages.save_other_copy");
  // Over a scene change too, until its time is up; then never again for the same problem.
  ASSERT_TRUE(e.scenes().switchNow("MyCarSelection"));
  e.advance(2);
  EXPECT_TRUE(toast->activeInHierarchy());
  e.advance(5);
  EXPECT_FALSE(toast->activeSelf());
  e.advance(10);
  EXPECT_FALSE(toast->activeSelf());
}

}  // namespace
