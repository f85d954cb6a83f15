// Texts as the renderer lays them out, in every language: the HUD's button labels stay on one
// line at a readable size, and every text the player reads on the main screens fits its box (a
// text that does not fit even at its smallest size is cut) at every window shape.
#ifdef VT_HAS_WINDOW
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
  // How the renderer lays the text widget out: at its canvas's scale, in its box in window pixels.
  const TextLayout& laidOut(const SceneObject& o, ScreenRect& box) {
    EXPECT_TRUE(run->ui->screenRect(o, box)) << o.name();
    const Canvas* canvas = nullptr;
    for (const SceneObject* p = &o; p; p = p->parent())
      if (const Canvas* c = p->getComponent<Canvas>()) canvas = c;
    const float scale = canvas ? run->ui->scaleFactor(*canvas) : 1;
    const Text* t = o.getComponent<Text>();
    return text->layout(t->shown(), static_cast<int>(std::lround(t->fontSize * scale)), box.width(), box.height(), t->wrap);
  }
  // The part of its box a text's letters cover, as the renderer places its lines (centred on the
  // box's middle, aligned as the text asks, mirrored in a right-to-left language).
  ScreenRect inked(const SceneObject& o) {
    ScreenRect box;
    const TextLayout& lay = laidOut(o, box);
    float w = 0;
    for (const ShapedLine& l : lay.lines) w = std::max(w, l.width);
    // The letters' height: a pixel size a line, the line spacing between lines.
    const float h = lay.pixelSize * (1 + (static_cast<float>(lay.lines.size()) - 1) * TextRenderer::kLineSpacing);
    TextAlign align = o.getComponent<Text>()->align;
    if (run->ui->mirrored(o) && align != TextAlign::Center) align = align == TextAlign::Left ? TextAlign::Right : TextAlign::Left;
    const float x0 = align == TextAlign::Left ? box.x0 : align == TextAlign::Right ? box.x1 - w : box.centerX() - w / 2;
    return {x0, box.centerY() - h / 2, x0 + w, box.centerY() + h / 2};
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
      const float size = o->getComponent<Text>()->fontSize;  // at 1280x720, where the scale is 1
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
      {"the complete page", [&] {
         // With what a finished run writes into the records; the HUD it covers is put away.
         if (e().scenes().activeScene() != "InGame") {
           e().prefs().setString("IsFirst", "false");
           e().scenes().switchNow("InGame");
           e().advance(9);
         }
         e().find("MainCanvas", true)->setActive(false);
         e().find("Canvas/Completepage", true)->setActive(true);
         e().find("Canvas/Completepage/Panel/NewBadge", true)->setActive(true);
         e().find("Canvas/Completepage/Panel/cashHint", true)->setActive(true);
         for (auto [path, shown] : {std::pair{"RecordRow/RunTime", "1:04.18"}, std::pair{"BestRow/BestTime", "Best 0:58.02"}})
           e().find(std::string("Canvas/Completepage/Panel/") + path, true)->getComponent<Text>()->setText(shown);
         frames(1);
       }},
  };
  start("StartScene");
  frames(2);
  // Every shape the layout check knows, from 4:3 to 21:9: the wide ones leave the least height,
  // 4:3 the least width.
  constexpr std::pair<int, int> kShapes[] = {{1024, 768}, {1280, 800}, {1280, 720}, {1920, 1080},
                                             {2160, 1080}, {2340, 1080}, {2400, 1080}, {2520, 1080}};
  for (auto [w, h] : kShapes)
  for (const Screen& s : screens)
    for (const Language& l : languages()) {
      run->ui->setScreenSize(w, h);
      language(l);
      s.open();
      std::vector<std::pair<const SceneObject*, ScreenRect>> letters;
      forEachShownText([&](const SceneObject& o) {
        ScreenRect box;
        const TextLayout& lay = laidOut(o, box);
        EXPECT_TRUE(lay.fits) << s.name << " at " << w << "x" << h << " in " << l.name << ": " << o.name() << " \"" << o.getComponent<Text>()->shown()
                              << "\" is cut (" << box.width() << "x" << box.height() << ")";
        letters.emplace_back(&o, inked(o));
      });
      // No two texts' letters run into each other (the wordmark and the medal tally at 4:3, say).
      for (size_t i = 0; i < letters.size(); ++i)
        for (size_t j = i + 1; j < letters.size(); ++j) {
          const ScreenRect &a = letters[i].second, &b = letters[j].second;
          const bool meet = a.x0 < b.x1 - 2 && b.x0 < a.x1 - 2 && a.y0 < b.y1 - 2 && b.y0 < a.y1 - 2;
          EXPECT_FALSE(meet) << s.name << " at " << w << "x" << h << " in " << l.name << ": \"" << letters[i].first->getComponent<Text>()->shown()
                             << "\" runs into \"" << letters[j].first->getComponent<Text>()->shown() << "\"";
        }
    }
}

}  // namespace
}  // namespace vt::test
#endif  // VT_HAS_WINDOW
