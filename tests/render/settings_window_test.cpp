// The settings page drawn in each of the twenty languages. With VT_SHOTS_DIR set, the pictures
// are kept there (settings_<language>.png) for a look at them one by one.
#ifdef VT_HAS_WINDOW
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>

#include "engine/ui/ui_system.h"
#include "tests/menus/settings_page_fixture.h"
#include "tests/render/window_fixture.h"

namespace vt::test {
namespace {

class SettingsWindowTest : public WindowTest {};

// Light pixels (text) inside a rectangle of the picture.
int lightPixels(const std::string& png, const ScreenRect& r) {
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(png.c_str(), &w, &h, &n, 4);
  if (!data) return -1;
  int count = 0;
  for (int y = std::max(0, static_cast<int>(r.y0)); y < std::min(h, static_cast<int>(r.y1)); ++y)
    for (int x = std::max(0, static_cast<int>(r.x0)); x < std::min(w, static_cast<int>(r.x1)); ++x) {
      const unsigned char* p = data + (static_cast<size_t>(y) * w + x) * 4;
      if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++count;
    }
  stbi_image_free(data);
  return count;
}

TEST_F(SettingsWindowTest, ThePageIsDrawnInEveryLanguage) {
  auto texts = menus_test::installTexts(*engine);
  std::string error;
  SceneObject* page = menus_test::buildSettingsPage(*engine, captureDir, error);
  ASSERT_TRUE(page) << error;
  const char* keep = std::getenv("VT_SHOTS_DIR");
  const std::string dir = keep && *keep ? keep : captureDir;
  std::filesystem::create_directories(dir);
  Dropdown* list = menus_test::findBelow(page, "Panel/LanguagesDropdown")->getComponent<Dropdown>();
  frames(20);  // the page has popped in
  for (size_t i = 0; i < languages().size(); ++i) {
    const Language& l = languages()[i];
    list->setValue(static_cast<int>(i));  // as the player picks it
    ASSERT_STREQ(texts->language().name, l.name);
    frames(2);
    const std::string path = dir + "/settings_" + l.folder + ".png";
    window->requestCapture(path);
    frames(1);
    ScreenRect title;
    ASSERT_TRUE(ui->screenRect(*menus_test::findBelow(page, "Panel/Title"), title));
    EXPECT_GT(lightPixels(path, title), 200) << l.name << ": the title drew no text";
  }
  // The open list of twenty, in a left-to-right and a right-to-left language.
  for (const char* name : {"English", "Arabic"}) {
    texts->setLanguage(name);
    list->expanded = true;
    frames(2);
    window->requestCapture(dir + "/settings_list_" + findLanguage(name)->folder + ".png");
    frames(1);
  }
  list->expanded = false;
}

}  // namespace
}  // namespace vt::test
#endif  // VT_HAS_WINDOW
