// Texts as the renderer lays them out, in every language: the HUD's button labels stay on one
// line at a readable size, and every text the player reads on the main screens fits its box (a
// text that does not fit even at its smallest size is cut).
#ifdef VT_HAS_WINDOW
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/text_renderer.h"
#include "engine/services/languages.h"
#include "menus/menus_fixture.h"

namespace vt::test {
namespace {

class TextFitTest : public MenusTest {
 protected:
  static void SetUpTestSuite() { text = new TextRenderer(); }
  static void TearDownTestSuite() {
    delete text;
    text = nullptr;
  }
  static TextRenderer* text;

  void language(const Language& l) {
    ASSERT_TRUE(run->localization->setLanguage(l.name));
    text->setRightToLeftBase(l.rightToLeft);
    frames(1);
  }
  // How the renderer lays the text widget out at 1280x720, where a reference pixel is a pixel.
  const TextLayout& laidOut(const SceneObject& o, ScreenRect& box) {
    EXPECT_TRUE(run->ui->screenRect(o, box)) << o.name();
    const Text* t = o.getComponent<Text>();
    return text->layout(t->shown(), static_cast<int>(t->fontSize), box.width(), box.height(), t->wrap);
  }
  // Every live text on a live canvas that is not hidden under a page over the whole window.
  void forEachShownText(const std::function<void(const SceneObject&)>& f) {
    for (Canvas* canvas : run->ui->canvasesInDrawOrder())
      canvas->gameObject().forEachDescendant([&](SceneObject& o) {
        const Text* t = o.getComponent<Text>();
        ScreenRect r, clip;
        if (!o.activeInHierarchy() || !t || !t->isActiveAndEnabled() || t->shown().empty()) return;
        if (!run->ui->screenRect(o, r) || r.width() <= 0 || (run->ui->clipRect(o, clip) && !clip.contains(r.centerX(), r.centerY())))
          return;
        f(o);
      });
  }
};
TextRenderer* TextFitTest::text = nullptr;

TEST_F(TextFitTest, TheHudButtonLabelsStayOnOneLineInEveryLanguage) {
  start("InGame");
  e().prefs().setString("IsFirst", "false");
  ASSERT_TRUE(e().scenes().switchNow("InGame"));
  e().advance(9);
  for (const Language& l : languages()) {
    language(l);
    for (const char* path : {"MainCanvas/pausebtn/Label", "MainCanvas/resetbtn/Label"}) {
      ScreenRect box;
      const SceneObject* o = e().find(path);
      ASSERT_NE(o, nullptr) << path;
      const TextLayout& lay = laidOut(*o, box);
      const float size = o->getComponent<Text>()->fontSize;
      EXPECT_EQ(lay.lines.size(), 1u) << l.name << ": " << path << " wraps";
      EXPECT_TRUE(lay.fits) << l.name << ": " << path << " is cut";
      EXPECT_GE(lay.pixelSize, size * 0.7f) << l.name << ": " << path << " is tiny";
    }
  }
}

TEST_F(TextFitTest, EveryTextOnTheMainScreensFitsInEveryLanguage) {
  struct Screen {
    const char* name;
    std::function<void()> open;
  };
  const Screen screens[] = {
      {"the daily reward", [&] { e().scenes().switchNow("DailyReward"); e().advance(3); }},
      {"the main menu", [&] { e().scenes().switchNow("Menu"); e().advance(2); }},
      {"the level page", [&] {
         MenuScript::from_completepage = true;
         e().scenes().switchNow("Menu");
         e().advance(1);
       }},
      {"the showroom", [&] { e().scenes().switchNow("MyCarSelection"); e().advance(3); }},
      {"the HUD", [&] {
         e().prefs().setString("IsFirst", "false");
         e().scenes().switchNow("InGame");
         e().advance(9);
       }},
  };
  start("StartScene");
  frames(2);
  for (const Screen& s : screens)
    for (const Language& l : languages()) {
      language(l);
      s.open();
      forEachShownText([&](const SceneObject& o) {
        ScreenRect box;
        const TextLayout& lay = laidOut(o, box);
        EXPECT_TRUE(lay.fits) << s.name << " in " << l.name << ": " << o.name() << " \"" << o.getComponent<Text>()->shown()
                              << "\" is cut (" << box.width() << "x" << box.height() << ")";
      });
    }
}

}  // namespace
}  // namespace vt::test
#endif  // VT_HAS_WINDOW
