#include <gtest/gtest.h>

#include "engine/services/ads_overlay.h"
#include "tests/ui/ui_fixture.h"

namespace vt::test {
namespace {

using LayoutTest = UiTest;

TEST_F(LayoutTest, ReferenceSizeMapsOneToOneWithYDown) {
  SceneObject& o = widget("Box", {100, 50, 0}, {200, 100, 0});
  ScreenRect r = rectOf(o);
  // Centre of the canvas is (640, 360); y up in the layout means smaller screen y.
  EXPECT_FLOAT_EQ(r.x0, 640 + 100 - 100);
  EXPECT_FLOAT_EQ(r.x1, 640 + 100 + 100);
  EXPECT_FLOAT_EQ(r.y0, 360 - 50 - 50);
  EXPECT_FLOAT_EQ(r.y1, 360 - 50 + 50);
}

TEST_F(LayoutTest, NestedAnchorsStretchAndPin) {
  SceneObject& page = engine->createObject("Page", canvasObject);
  page.addComponent<RectTransform>().stretch(20);
  SceneObject& corner = engine->createObject("TopRight", &page);
  auto& rt = corner.addComponent<RectTransform>();
  rt.place({1, 1, 0}, {-60, -30, 0}, {120, 60, 0});
  ScreenRect p = rectOf(page), c = rectOf(corner);
  EXPECT_FLOAT_EQ(p.x0, 20);
  EXPECT_FLOAT_EQ(p.y1, 700);
  EXPECT_FLOAT_EQ(c.x1, 1260);  // flush with the page's right edge
  EXPECT_FLOAT_EQ(c.y0, 20);    // and its top edge
}

// Whatever the window, widgets pinned to the corners and edges stay inside it and keep their
// proportions; this is what a resize must not break.
TEST_F(LayoutTest, PinnedWidgetsStayInsideAnyWindow) {
  struct Pin { Vec3 anchor, offset; };
  const Pin pins[] = {{{0, 0, 0}, {90, 50, 0}},   {{1, 0, 0}, {-90, 50, 0}}, {{0, 1, 0}, {90, -50, 0}},
                      {{1, 1, 0}, {-90, -50, 0}}, {{0.5f, 0.5f, 0}, {0, 0, 0}}, {{0.5f, 0, 0}, {0, 50, 0}}};
  std::vector<SceneObject*> boxes;
  for (const Pin& p : pins) {
    SceneObject& o = engine->createObject("Pin", canvasObject);
    o.addComponent<RectTransform>().place(p.anchor, p.offset, {160, 80, 0});
    boxes.push_back(&o);
  }
  const int sizes[][2] = {{1280, 720}, {1920, 1080}, {800, 600}, {2400, 1080}, {640, 360}, {1, 1}, {0, 0}};
  for (auto [w, h] : sizes) {
    ui->setScreenSize(w, h);
    for (SceneObject* o : boxes) {
      ScreenRect r = rectOf(*o);
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
      EXPECT_GE(r.x0, -0.01f);
      EXPECT_GE(r.y0, -0.01f);
      EXPECT_LE(r.x1, ui->screenWidth() + 0.01f);
      EXPECT_LE(r.y1, ui->screenHeight() + 0.01f);
      EXPECT_NEAR(r.width() / r.height(), 2.0f, 1e-3f);
    }
  }
}

TEST_F(LayoutTest, ScaleFollowsTheWindow) {
  ui->setScreenSize(1920, 1080);
  EXPECT_FLOAT_EQ(ui->scaleFactor(*canvas), 1.5f);
  canvas->matchWidthOrHeight = 1;
  ui->setScreenSize(2560, 720);
  EXPECT_FLOAT_EQ(ui->scaleFactor(*canvas), 1.0f);  // height kept: a wide window shows more
}

TEST_F(LayoutTest, ObjectOutsideACanvasHasNoRect) {
  SceneObject& loose = engine->createObject("Loose");
  loose.addComponent<RectTransform>();
  ScreenRect r;
  EXPECT_FALSE(ui->screenRect(loose, r));
}

TEST_F(LayoutTest, CanvasesDrawBySortOrderThenTreeOrder) {
  SceneObject& b = engine->createObject("B");
  Canvas& cb = b.addComponent<Canvas>();
  SceneObject& c = engine->createObject("C");
  Canvas& cc = c.addComponent<Canvas>();
  cc.sortOrder = -1;
  auto order = ui->canvasesInDrawOrder();
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], &cc);
  EXPECT_EQ(order[1], canvas);
  EXPECT_EQ(order[2], &cb);
}

// A stand-in for a banner: an overlay that keeps edge strips.
class StripOverlay : public ScreenOverlay {
 public:
  ScreenInsets strips;
  OverlayPart partAt(float, float, int, int) const override { return {}; }
  void click(const OverlayPart&) override {}
  std::string describe(const OverlayPart&) const override { return "a strip"; }
  void draw(OverlayPainter&, int, int) const override {}
  ScreenInsets reserved(int, int) const override { return strips; }
};

// Space a banner reserves is kept clear by every canvas: pinned widgets move into what is left,
// at the same scale; a backdrop stretched over the whole area still reaches the window's edges;
// and a canvas that opts out (an ad of the game's own) keeps the whole window.
TEST_F(LayoutTest, ReservedStripsAreKeptClearAndBackdropsStillFillTheWindow) {
  StripOverlay banner;
  engine->ownedService<ScreenOverlays>().add(&banner);
  SceneObject& backdrop = engine->createObject("Backdrop", canvasObject);
  backdrop.addComponent<RectTransform>().stretch(0);
  SceneObject& title = engine->createObject("Title", &backdrop);
  title.addComponent<RectTransform>().place({0.5f, 1, 0}, {0, -40, 0}, {400, 80, 0});
  SceneObject& corner = widget("Corner", {0, 0, 0}, {100, 100, 0});
  corner.getComponent<RectTransform>()->place({1, 0, 0}, {-50, 50, 0}, {100, 100, 0});
  const ScreenRect before = rectOf(title);

  banner.strips = {.top = 100, .right = 300};
  engine->runFrames(1);  // the UI reads the reserved space once a frame
  EXPECT_EQ(ui->reserved(), banner.strips);
  const ScreenRect t = rectOf(title), c = rectOf(corner), b = rectOf(backdrop);
  EXPECT_FLOAT_EQ(t.y0, 100);  // flush under the strip
  EXPECT_FLOAT_EQ(t.width(), before.width());  // at the same scale
  EXPECT_FLOAT_EQ(t.centerX(), (1280 - 300) / 2.0f);
  EXPECT_FLOAT_EQ(c.x1, 1280 - 300);
  EXPECT_FLOAT_EQ(c.y1, 720);
  EXPECT_FLOAT_EQ(b.x0, 0);
  EXPECT_FLOAT_EQ(b.y0, 0);
  EXPECT_FLOAT_EQ(b.x1, 1280);
  EXPECT_FLOAT_EQ(b.y1, 720);

  canvas->keepClearOfReserved = false;
  EXPECT_FLOAT_EQ(rectOf(title).y0, before.y0);

  // Most of the window is never taken from one side.
  canvas->keepClearOfReserved = true;
  banner.strips = {.top = 5000};
  ui->refreshReserved();
  EXPECT_FLOAT_EQ(ui->reserved().top, 720 * UiSystem::kMaxReserved);
  engine->ownedService<ScreenOverlays>().remove(&banner);
  ui->refreshReserved();
  EXPECT_FLOAT_EQ(rectOf(title).y0, before.y0);
}

// An overlay that can tell when its strips change is asked again only then, or when the window
// size or the list of overlays changes; one that cannot tell (above) is asked every frame.
TEST_F(LayoutTest, AnOverlayWithAStampIsAskedForItsStripsOnlyWhenSomethingMoved) {
  struct Counted : StripOverlay {
    mutable int asked = 0;
    uint64_t stamp = 1;
    ScreenInsets reserved(int w, int h) const override {
      ++asked;
      return StripOverlay::reserved(w, h);
    }
    uint64_t reservedStamp() const override { return stamp; }
  } banner;
  banner.strips = {.top = 100};
  engine->ownedService<ScreenOverlays>().add(&banner);
  engine->runFrames(1);
  EXPECT_EQ(ui->reserved(), banner.strips);
  const int asked = banner.asked;
  engine->runFrames(5);
  EXPECT_EQ(banner.asked, asked);
  banner.strips = {.bottom = 80};
  banner.stamp = 2;
  engine->runFrames(1);
  EXPECT_EQ(ui->reserved(), banner.strips);
  ui->setScreenSize(1000, 700);
  EXPECT_GT(banner.asked, asked + 1) << "a new size asks again";
  StripOverlay other;  // cannot tell: everything is asked every frame while it is there
  other.strips = {.left = 30};
  engine->ownedService<ScreenOverlays>().add(&other);
  engine->runFrames(1);
  EXPECT_EQ(ui->reserved(), (ScreenInsets{.bottom = 80, .left = 30}));
  engine->ownedService<ScreenOverlays>().remove(&other);
  engine->runFrames(1);
  EXPECT_EQ(ui->reserved(), banner.strips);
  engine->ownedService<ScreenOverlays>().remove(&banner);
  engine->runFrames(1);
  EXPECT_TRUE(ui->reserved().empty());
  ui->setScreenSize(1280, 720);
}

// Which strip a shown banner keeps: along its edge; in a corner, whichever costs less.
TEST(BannerReservedSpace, AlongTheEdgeOrTheCheaperSideOfACorner) {
  auto layoutWith = [](ads::AdPosition position, ads::AdSize size, int w, int h) {
    ads::AdsSnapshot s;
    ads::BannerSnapshot b;
    b.id = 1;
    b.loaded = b.visible = true;
    b.size = size;
    b.position = position;
    s.banners.push_back(b);
    return reservedByBanners(layoutAds(s, w, h), w, h);
  };
  const ScreenInsets top = layoutWith(ads::AdPosition::Top, ads::AdSize::banner(), 1280, 720);
  EXPECT_EQ(top, (ScreenInsets{.top = 100}));
  EXPECT_EQ(layoutWith(ads::AdPosition::Bottom, ads::AdSize::banner(), 1280, 720), (ScreenInsets{.bottom = 100}));
  for (auto [w, h] : {std::pair{1024, 768}, std::pair{1280, 720}, std::pair{2400, 1080}}) {
    const ScreenInsets rect = layoutWith(ads::AdPosition::BottomRight, ads::AdSize::mediumRectangle(), w, h);
    EXPECT_GT(rect.right, 0) << w << "x" << h;  // a 300x250 in the corner: its width off the right
    EXPECT_EQ(rect.bottom, 0) << w << "x" << h;
  }
  EXPECT_TRUE(layoutWith(ads::AdPosition::Center, ads::AdSize::mediumRectangle(), 1280, 720).empty());
  // A hidden banner keeps nothing.
  ads::AdsSnapshot hidden;
  hidden.banners.push_back({});
  EXPECT_TRUE(reservedByBanners(layoutAds(hidden, 1280, 720), 1280, 720).empty());
}

}  // namespace
}  // namespace vt::test
