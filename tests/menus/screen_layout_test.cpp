// Every screen a player meets, at eight window shapes from 4:3 to 21:9, with no banner, with the
// top banner and (on the loading pages, where the game shows it) with the 300x250 rectangle: no
// control the player can reach is cut by the window's edge or lies under a banner or another
// widget, no text the player reads is cut or lies under a banner or a control, and the cards the
// page is about (today's reward, the next level) are whole.
#include "menus_fixture.h"

#include <algorithm>
#include <functional>

#include "engine/services/ads_objects.h"
#include "engine/services/ads_overlay.h"
#include "engine/services/ads_simulator.h"
#include "engine/services/platform_services.h"
#include "engine/ui/widgets.h"

namespace vt::test {
namespace {

struct Shape {
  int w, h;
};
// 4:3, 16:10, 16:9 (two sizes), 18:9, 19.5:9, 20:9 and 21:9.
constexpr Shape kShapes[] = {{1024, 768}, {1280, 800}, {1280, 720}, {1920, 1080},
                             {2160, 1080}, {2340, 1080}, {2400, 1080}, {2520, 1080}};

bool intersects(const ScreenRect& a, const ScreenRect& b, float slack = 0.5f) {
  return a.x0 < b.x1 - slack && b.x0 < a.x1 - slack && a.y0 < b.y1 - slack && b.y0 < a.y1 - slack;
}
bool inside(const ScreenRect& r, const ScreenRect& outer, float slack = 0.5f) {
  return r.x0 >= outer.x0 - slack && r.y0 >= outer.y0 - slack && r.x1 <= outer.x1 + slack && r.y1 <= outer.y1 + slack;
}
bool isUnder(const SceneObject* o, const SceneObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}
bool live(const Behaviour* b) { return b && b->isActiveAndEnabled(); }

class ScreenLayoutTest : public MenusTest {
 protected:
  void begin(const std::string& scene) {
    start(scene, nlohmann::json::object(),
          {"ads.latency=0", "ads.interstitial.fill=0", "ads.app_open.fill=0", "ads.rewarded_interstitial.fill=0"});
    frames(2);
  }
  ads::AdsSimulator& sdk() { return run->services->ads(); }
  UiSystem& ui() { return *run->ui; }

  // A widget that covers the whole window: a page's backdrop or a modal cover, which hides what
  // lies under it by design.
  bool coversTheWindow(const SceneObject& o) {
    ScreenRect r;
    return ui().screenRect(o, r) && r.x0 <= 1 && r.y0 <= 1 && r.x1 >= ui().screenWidth() - 1 &&
           r.y1 >= ui().screenHeight() - 1;
  }
  // Whether the item sits in a scroll view and is not wholly in its viewport (scrolled away, as
  // it may be).
  bool scrolledAway(const SceneObject& o, const ScreenRect& r) {
    ScreenRect clip;
    return ui().clipRect(o, clip) && !inside(r, clip);
  }

  // What a player would call broken on the screen as it is now.
  std::vector<std::string> problems() {
    const int w = ui().screenWidth(), h = ui().screenHeight();
    const ScreenRect window{0, 0, static_cast<float>(w), static_cast<float>(h)};
    const AdLayout ads = layoutAds(sdk().snapshot(), w, h);
    std::vector<std::string> out;
    if (ads.fullScreen) return {"a full-screen ad is up"};
    struct Item {
      SceneObject* o;
      ScreenRect r;
    };
    std::vector<Item> controls, texts;
    for (Canvas* canvas : ui().canvasesInDrawOrder()) {
      canvas->gameObject().forEachDescendant([&](SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        ScreenRect r;
        if (!ui().screenRect(o, r) || r.width() <= 0 || r.height() <= 0 || scrolledAway(o, r)) return;
        const Button* b = o.getComponent<Button>();
        const Dropdown* d = o.getComponent<Dropdown>();
        const Text* t = o.getComponent<Text>();
        // What a press at its middle meets (the nearest point in the window, for one pushed off
        // it): itself or a part of it when it is on top; a cover over the whole window (or a
        // dialog on such a cover) hides it.
        SceneObject* hit = ui().hitTest(std::clamp(r.centerX(), 0.0f, w - 1.0f), std::clamp(r.centerY(), 0.0f, h - 1.0f));
        bool hidden = false;
        if (hit && !isUnder(hit, &o))
          for (SceneObject* c = hit; c && !hidden; c = c->parent()) hidden = !isUnder(&o, c) && coversTheWindow(*c);
        if (hidden) return;
        if ((live(b) && b->interactable) || (live(d) && d->interactable)) {
          if (hit && !isUnder(hit, &o))
            out.push_back(o.name() + " is covered by " + hit->name());
          controls.push_back({&o, r});
        } else if (live(t) && !t->shown().empty()) {
          texts.push_back({&o, r});
        }
      });
    }
    auto path = [](const SceneObject* o) {
      std::string p = o->name();
      for (const SceneObject* q = o->parent(); q; q = q->parent()) p = q->name() + "/" + p;
      return p;
    };
    for (const auto* list : {&controls, &texts})
      for (const Item& i : *list) {
        if (!inside(i.r, window)) out.push_back(path(i.o) + " is cut by the window's edge");
        for (const AdBannerRect& banner : ads.banners)
          if (intersects(i.r, banner.rect)) out.push_back(path(i.o) + " is under a banner");
      }
    // A label over a control it is not part of: the title under Free coins, say.
    for (const Item& t : texts)
      for (const Item& c : controls)
        if (!isUnder(t.o, c.o) && intersects(t.r, c.r, 4)) out.push_back(path(t.o) + " runs under " + path(c.o));
    return out;
  }

  // The screen at every shape, with no banner and with each banner given; `whole` names objects
  // that must lie whole inside `within` (its scroll view or the window).
  void checkEveryShape(const std::string& screen, std::vector<std::vector<ads::AdPosition>> bannerSets,
                       const std::function<void(const std::string& where)>& extra = {}) {
    for (const auto& set : bannerSets) {
      std::vector<std::unique_ptr<ads::BannerView>> banners;
      std::string with = "no banner";
      for (ads::AdPosition p : set) {
        const bool rectangle = p == ads::AdPosition::BottomRight;
        banners.push_back(std::make_unique<ads::BannerView>(
            sdk(), rectangle ? "rectangle" : "top", rectangle ? ads::AdSize::mediumRectangle() : ads::AdSize::banner(), p));
        banners.back()->loadAd({});
        banners.back()->show();
        with = rectangle ? "the rectangle" : "the top banner";
      }
      frames(2);
      for (Shape s : kShapes) {
        ui().setScreenSize(s.w, s.h);
        frames(1);
        const std::string where = screen + " at " + std::to_string(s.w) + "x" + std::to_string(s.h) + " with " + with;
        for (const std::string& p : problems()) ADD_FAILURE() << where << ": " << p;
        if (extra) extra(where);
      }
      for (auto& b : banners) b->hide();
      frames(1);
    }
    ui().setScreenSize(1280, 720);
  }
  void expectWhole(const std::string& where, const std::string& path, const std::string& withinPath = {}) {
    SceneObject* o = e().find(path);
    ASSERT_NE(o, nullptr) << where << ": " << path;
    ScreenRect r, within{0, 0, static_cast<float>(ui().screenWidth()), static_cast<float>(ui().screenHeight())};
    ASSERT_TRUE(ui().screenRect(*o, r)) << where << ": " << path;
    if (!withinPath.empty()) {
      ASSERT_TRUE(ui().screenRect(*e().find(withinPath), within)) << where;
    }
    EXPECT_TRUE(inside(r, within)) << where << ": " << path << " is not whole";
    for (const AdBannerRect& b : layoutAds(sdk().snapshot(), ui().screenWidth(), ui().screenHeight()).banners)
      EXPECT_FALSE(intersects(r, b.rect)) << where << ": " << path << " is under a banner";
  }

  const std::vector<std::vector<ads::AdPosition>> kTop = {{}, {ads::AdPosition::Top}};
};

TEST_F(ScreenLayoutTest, TheStartScreenAndTheDailyReward) {
  begin("StartScene");
  frames(120);
  checkEveryShape("the start screen", kTop);

  for (const char* lang : {"English", "Arabic", "Japanese"}) {
    run.reset();
    begin("DailyReward");
    run->localization->setLanguage(lang);
    e().advance(3);
    ASSERT_FALSE(active("Canvas/LoadingPage"));
    const std::string today = "Canvas/CalendarPage/Days/Day1";
    ASSERT_TRUE(active(today + "/Ready"));
    checkEveryShape(std::string("the daily reward in ") + lang, kTop, [&](const std::string& where) {
      expectWhole(where, today);
      expectWhole(where, "Canvas/CalendarPage/Days/Day7");
    });
  }
}

TEST_F(ScreenLayoutTest, TheMenuPages) {
  for (const char* lang : {"English", "Arabic", "Japanese"}) {
    run.reset();
    begin("Menu");
    run->localization->setLanguage(lang);
    e().advance(2);
    const std::string in = std::string(" in ") + lang;
    checkEveryShape("the main menu" + in, kTop);
    ASSERT_TRUE(press("Canvas/Menupage/Playbtn"));
    e().advance(1);
    checkEveryShape("the mode page" + in, kTop);
    ASSERT_TRUE(press("Canvas/ThemeSelectionPage/CareerBtn"));
    e().advance(1);
    checkEveryShape("the level page" + in, kTop, [&](const std::string& where) {
      expectWhole(where, "Canvas/Levelselectionpage/LevelsScroll/Content/LevelIcon1",
                  "Canvas/Levelselectionpage/LevelsScroll");
    });
    ASSERT_TRUE(press("Canvas/Levelselectionpage/BackBtn"));
    ASSERT_TRUE(press("Canvas/ThemeSelectionPage/BackBtn"));
    e().advance(1);
    ASSERT_TRUE(press("Canvas/Menupage/settingsbtn"));
    e().advance(1);
    checkEveryShape("the settings page" + in, kTop);
    ASSERT_TRUE(press("Canvas/setingspage/Panel/CameraChoices"));
    e().advance(1);
    checkEveryShape("the settings' camera page" + in, kTop);
    ASSERT_TRUE(press("Canvas/setingspage/CameraPage/Panel/Back"));
  }
}

TEST_F(ScreenLayoutTest, TheLoadingPagesWithTheRectangle) {
  begin("Menu");
  e().advance(2);
  e().find("Canvas/LoadingPage", true)->setActive(true);
  frames(2);
  checkEveryShape("the menu's loading page", {{}, {ads::AdPosition::BottomRight}});
}

TEST_F(ScreenLayoutTest, TheShowroomTheHudAndThePausePage) {
  begin("MyCarSelection");
  e().advance(3);
  checkEveryShape("the showroom", kTop);

  e().prefs().setString("IsFirst", "false");
  ASSERT_TRUE(e().scenes().switchNow("InGame"));
  e().advance(9);
  checkEveryShape("the HUD", kTop);
  ASSERT_TRUE(press("MainCanvas/pausebtn"));
  e().advance(1);
  checkEveryShape("the pause page", kTop);

  // The result pages, opened by hand; the fail road also hides the HUD's Reset, so this does.
  e().find("Canvas/pausePage", true)->setActive(false);
  e().find("MainCanvas/resetbtn", true)->setActive(false);
  for (const char* page : {"Canvas/failpage", "Canvas/OutOfTimePage", "Canvas/WatchVid_Page"}) {
    e().find(page, true)->setActive(true);
    frames(2);
    checkEveryShape(page, kTop);
    e().find(page, true)->setActive(false);
  }

  // The complete page: first its bonus dialog, then the page with everything it can show at once
  // (the badge, the bonus hint and the records, written as a finished run writes them).
  const std::string complete = "Canvas/Completepage";
  e().find(complete, true)->setActive(true);
  e().advance(1.5);
  ASSERT_TRUE(active(complete + "/rewardFrame/Dialog/WatchBtn"));
  checkEveryShape("the complete page's bonus dialog", kTop);
  ASSERT_TRUE(press(complete + "/rewardFrame/Dialog/NoThanksBtn"));
  e().advance(1);
  ASSERT_TRUE(press("RateUs/Panel/CloseBtn"));  // the rating prompt that follows it
  e().advance(1);
  auto write = [&](const std::string& path, const char* text) {
    e().find(complete + "/Panel/" + path, true)->getComponent<Text>()->setText(text);
  };
  write("RecordRow/MedalName", "Bronze");
  write("RecordRow/RunTime", "1:04.18");
  write("BestRow/BestTime", "Best 0:58.02");
  write("BestRow/NextMedal", "2.21 s off silver");
  e().find(complete + "/Panel/NewBadge", true)->setActive(true);
  e().find(complete + "/Panel/cashHint", true)->setActive(true);
  frames(2);
  checkEveryShape("the complete page", kTop, [&](const std::string& where) {
    for (const char* star : {"Star1", "Star2", "Star3"}) expectWhole(where, complete + "/Panel/" + star);
    expectWhole(where, complete + "/Panel/NewBadge");
  });
  // Once the coins are doubled the hint takes the button's place.
  e().find(complete + "/Panel/rewardBtn", true)->setActive(false);
  e().find(complete + "/Panel/doubleRewardHint", true)->setActive(true);
  frames(1);
  checkEveryShape("the complete page with the coins doubled", kTop);
  e().find(complete, true)->setActive(false);

  // The level's own loading page, where the rectangle shows.
  e().find("Canvas/LoadingPage_", true)->setActive(true);
  frames(2);
  checkEveryShape("the level's loading page", {{}, {ads::AdPosition::BottomRight}});
}

TEST_F(ScreenLayoutTest, TheMenusGaragePage) {
  for (const char* lang : {"English", "Arabic", "Japanese"}) {
    run.reset();
    begin("Menu");
    run->localization->setLanguage(lang);
    e().advance(2);
    ASSERT_TRUE(press("Canvas/Menupage/garagebtn"));
    e().advance(1);
    ASSERT_TRUE(active("Canvas/Car_Selection"));
    checkEveryShape(std::string("the garage page in ") + lang, kTop);
    // A locked car: the buy button, its price and the videos offer.
    ASSERT_TRUE(press("Canvas/Car_Selection/Canvas/Next_btn"));
    e().advance(1);
    checkEveryShape(std::string("the garage page on a locked car in ") + lang, kTop);
    // Buying it without the coins: the notice shows for a second.
    ASSERT_TRUE(press("Canvas/Car_Selection/Canvas/BuyBtn"));
    ASSERT_TRUE(active("Canvas/Car_Selection/Canvas/NotEnough"));
    checkEveryShape(std::string("the garage page's notice in ") + lang, kTop);
  }
}

}  // namespace
}  // namespace vt::test
