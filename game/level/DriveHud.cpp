/*
 * Measures the track's route once, then each frame turns world positions into shares of its length
 * and places the marks on the progress line by them. update retries measureRoute until the route
 * exists; shareAt and place depend on the points, distances and line width it stores. Speed and
 * gap texts are rewritten only when the shown number changes. While a page covers the level, the
 * HUD is hidden and the rest of the update is skipped.
 */
#include "game/level/DriveHud.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/scene/engine.h"
#include "engine/ui/widgets.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/content/track/TrackRoute.h"
#include "game/level/GameManager.h"
#include "game/level/GhostCar.h"

namespace {

// Route points searched around the car's last place: the car cannot go further in one frame.
constexpr int kSearchWindow = 40;
// Farther than this from the nearest point of the window (a reset, a revive): search the route.
constexpr float kRouteLostMetres = 15;
constexpr vt::Color kBehind{1.0f, 0.42f, 0.38f, 1};
constexpr vt::Color kAhead{0.4f, 0.9f, 0.55f, 1};
constexpr vt::Color kSaveColour{1.0f, 0.72f, 0.2f, 1};
constexpr float kSaveMark = 14;

}  // namespace

void DriveHud::bind(vt::Bindings<DriveHud>& b) {
  b.field("speedText", &DriveHud::speedText)
      .field("unitText", &DriveHud::unitText)
      .field("progressLine", &DriveHud::progressLine)
      .field("progressFill", &DriveHud::progressFill)
      .field("carMarker", &DriveHud::carMarker)
      .field("ghostMarker", &DriveHud::ghostMarker)
      .field("gapPanel", &DriveHud::gapPanel)
      .field("gapText", &DriveHud::gapText)
      .field("ghostOwner", &DriveHud::ghostOwner);
}

void DriveHud::onEnable() {
  // The unit is read when the HUD shows, so a change in the settings holds from the next level.
  unit_ = game::speedUnit(engine().prefs());
  if (vt::Text* t = unitText.get())
    t->setKey(unit_ == game::SpeedUnit::Mph ? "level.mph" : "level.kmh");
  // No speed shown is ever negative, so -1 makes the next uncovered update write the number again,
  // now in the unit just read.
  shownSpeed_ = -1;
}

bool DriveHud::measureRoute() {
  auto* route = engine().findObjectOfType<game::track::TrackRoute>();
  // False leaves measured_ unset, so update tries again later; a single point has no length to
  // measure.
  if (!route || route->points.size() < 2) return false;
  points_.clear();
  along_.clear();
  float metres = 0;
  for (size_t i = 0; i < route->points.size(); ++i) {
    // Running total along the route: gaps of 3 m and 4 m give 0, 3 and 7, and the last entry is
    // the whole length.
    if (i) metres += vt::distance(route->points[i - 1].position, route->points[i].position);
    points_.push_back(route->points[i].position);
    along_.push_back(metres);
  }
  if (vt::SceneObject* line = progressLine.get())
    if (auto* rect = line->getComponent<vt::RectTransform>()) lineWidth_ = rect->offsetMax.x - rect->offsetMin.x;
  // One mark for every save point, where it lies along the route: the gates' warm colour.
  saveShares_.clear();
  // The limit matches Car_Manager::kSavePoints, so the two must change together. A track with
  // fewer gates just skips the missing tags.
  for (int k = 1; k <= 7 && progressLine; ++k) {
    vt::SceneObject* gate = engine().findWithTag("SavePoint" + std::to_string(k));
    if (!gate) continue;
    // Each gate starts with a fresh hint of 0: the first 40 points are tried, then the whole route
    // if none of them is near.
    size_t hint = 0;
    const float share = shareAt(gate->transform().position(), hint);
    saveShares_.push_back(share);
    vt::SceneObject& mark = engine().createObject("SavePoint" + std::to_string(k), progressLine.get());
    auto& rect = mark.addComponent<vt::RectTransform>();
    // Gives the mark its size first, because the place call below keeps whatever size it finds.
    rect.place({0, 0.5f, 0}, {0, 0, 0}, {kSaveMark, kSaveMark, 0});
    place(rect, share);
    auto& dot = mark.addComponent<vt::Image>();
    dot.shape = vt::ImageShape::Circle;
    dot.color = kSaveColour;
    dot.raycastTarget = false;
  }
  // The car's and the ghost's marks draw over the save points'.
  if (carMarker) carMarker->gameObject().setParent(progressLine.get(), false);
  if (ghostMarker) ghostMarker->gameObject().setParent(progressLine.get(), false);
  return true;
}

// Finds the nearest route point around hint, stores its index back for the next call, and returns
// the distance there divided by the route's length. A route not yet measured, or of no length,
// gives 0.
float DriveHud::shareAt(vt::Vec3 p, size_t& hint) const {
  if (points_.size() < 2 || along_.back() <= 0) return 0;
  auto nearest = [&](size_t from, size_t to, float& best) {
    size_t index = from;
    best = std::numeric_limits<float>::max();
    for (size_t i = from; i < to; ++i) {
      const float d = (points_[i] - p).lengthSquared();
      if (d < best) best = d, index = i;
    }
    return index;
  };
  float best = 0;
  // The test keeps the unsigned subtraction from wrapping near the start. A hint of 100 searches
  // points 60 to 139.
  const size_t from = hint > static_cast<size_t>(kSearchWindow) ? hint - kSearchWindow : 0;
  size_t index = nearest(from, std::min(points_.size(), hint + kSearchWindow), best);
  // best is a squared distance, so the limit is squared as well.
  if (best > kRouteLostMetres * kRouteLostMetres) index = nearest(0, points_.size(), best);
  hint = index;
  // Between the nearest point and its neighbour toward the car, so the mark glides.
  float metres = along_[index];
  const size_t next = index + 1 < points_.size() ? index + 1 : index;
  if (next != index) {
    const vt::Vec3 seg = points_[next] - points_[index];
    const float len2 = seg.lengthSquared();
    // Projects the car onto the segment to the next point. With points at 100 m and 110 m and the
    // car 4 m past the first, metres is 104, a share of 0.26 on a 400 m route. The clamp holds a
    // car short of the nearest point at that point, and equal points are skipped to avoid dividing
    // by zero.
    if (len2 > 0) metres += std::clamp(vt::dot(p - points_[index], seg) / len2, 0.0f, 1.0f) * std::sqrt(len2);
  }
  return std::clamp(metres / along_.back(), 0.0f, 1.0f);
}

void DriveHud::place(vt::RectTransform& marker, float share) const {
  const vt::Vec3 size = marker.offsetMax - marker.offsetMin;
  marker.place({0, 0.5f, 0}, {share * lineWidth_, 0, 0}, size);
}

void DriveHud::update() {
  vt::Engine& e = engine();
  // Until it succeeds, measuring is tried only every 15th frame, as it searches the scene for the
  // route.
  if (!measured_ && e.time().frameCount() % 15 == 0) measured_ = measureRoute();
  // A page over the level (pause, revive, out of time, the results) has the screen to itself.
  GameManager* gm = GameManager::instance;
  const bool covered = gm && (gm->pausePage.activeSelf() || gm->WatchVid_Page.activeSelf() ||
                              gm->OutOfTimePage.activeSelf() || gm->failpage.activeSelf() || gm->Completepage.activeSelf());
  if (vt::Text* t = speedText.get())
    if (vt::SceneObject* panel = t->gameObject().parent()) panel->setActive(!covered);
  // The parents are switched, not the text or the line, so whatever shares their panel goes with
  // them.
  if (vt::SceneObject* line = progressLine.get())
    if (vt::SceneObject* route = line->parent()) route->setActive(!covered);
  if (covered) {
    gapPanel.setActive(false);
    return;
  }

  vt::VehicleController* vc = vt::VehicleController::current(e);
  // The absolute value makes reversing show a positive speed, and no active controller shows 0.
  const int speed = vc ? static_cast<int>(std::lround(game::inUnit(std::abs(vc->speed()), unit_))) : 0;
  if (speed != shownSpeed_) {
    shownSpeed_ = speed;
    if (vt::Text* t = speedText.get()) t->setText(std::to_string(speed));
  }
  if (!measured_ || !vc) return;

  // The car and the ghost keep separate hints, since they may be far apart on the route.
  progress_ = shareAt(vc->gameObject().transform().position(), carHint_);
  if (vt::RectTransform* fill = progressFill.get()) {
    const vt::Vec3 size = fill->offsetMax - fill->offsetMin;
    // The centre sits at half the fill's width, which keeps the left end at the line's start: on a
    // 400 wide line, 0.25 gives a width of 100 centred at 50.
    fill->place({0, 0.5f, 0}, {progress_ * lineWidth_ / 2, 0, 0}, {progress_ * lineWidth_, size.y, 0});
  }
  if (vt::RectTransform* mark = carMarker.get()) place(*mark, progress_);

  GhostCar* ghost = ghostOwner ? ghostOwner->getComponent<GhostCar>() : nullptr;
  vt::SceneObject* ghostLook = ghost ? ghost->ghostObject() : nullptr;
  if (vt::RectTransform* mark = ghostMarker.get()) {
    mark->gameObject().setActive(ghostLook != nullptr);
    if (ghostLook) place(*mark, shareAt(ghostLook->transform().position(), ghostHint_));
  }
  float gap = 0;
  // ghostLook is set only when ghost is, so testing it also guards the call on ghost.
  const bool showGap = ghostLook && ghost->gap(gap);
  gapPanel.setActive(showGap);
  if (!showGap) return;
  // Compared in whole hundredths, as displayed, so a gap of 0.423 becomes 42 and the text stays
  // untouched until that changes.
  const int hundredths = static_cast<int>(std::lround(gap * 100));
  if (hundredths == shownGap_) return;
  shownGap_ = hundredths;
  if (vt::Text* t = gapText.get()) {
    char text[32];
    // The sign is printed apart from the digits because integer division would lose it: -5 / 100
    // is 0, yet the text must read -0.05.
    std::snprintf(text, sizeof text, "%c%d.%02d", hundredths > 0 ? '+' : hundredths < 0 ? '-' : ' ',
                  std::abs(hundredths) / 100, std::abs(hundredths) % 100);
    t->setText(text);
    // An exact tie has a blank for its sign and takes the ahead colour.
    t->color = hundredths > 0 ? kBehind : kAhead;
  }
}
