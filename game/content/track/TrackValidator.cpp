/*
 * Checks a built track against its route and collects a sentence for each problem found. It finds
 * objects by tag under the root, then turns positions into the index of the nearest route point,
 * so order along the road becomes a comparison of indexes. A missing route, or one with fewer than
 * two points, ends the checks at once because the later ones index into the points. Other problems
 * are gathered as they come, so one run can report several.
 */
#include "game/content/track/TrackValidator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/scene/scene_object.h"
#include "engine/physics/components.h"
#include "game/content/track/JumpViewpoints.h"
#include "game/content/track/TrackRoute.h"
#include "game/content/track/TrackTags.h"

namespace game::track {

namespace {

// The pointers are borrowed from the scene tree. An empty result means that nothing carries the
// tag, which callers test for absence as well as for counts.
std::vector<vt::SceneObject*> withTag(vt::SceneObject& root, const std::string& tag) {
  std::vector<vt::SceneObject*> out;
  root.forEachDescendant([&](vt::SceneObject& o) {
    if (o.tag() == tag) out.push_back(&o);
  });
  return out;
}

// The index of the route point nearest to `p`, and how far it is.
size_t nearestPoint(const TrackRoute& route, vt::Vec3 p, float* dist = nullptr) {
  // A tie keeps the earlier point, since only a strictly smaller distance replaces it. An empty
  // route would give index 0 and the largest float, so callers need at least one point.
  size_t best = 0;
  float bestD = std::numeric_limits<float>::max();
  for (size_t i = 0; i < route.points.size(); ++i) {
    float d = vt::distance(route.points[i].position, p);
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  }
  if (dist) *dist = bestD;
  return best;
}

// Whether a fail trigger lies below `p`: inside its footprint, below the road.
bool failBelow(const std::vector<vt::SceneObject*>& fails, vt::Vec3 p) {
  for (vt::SceneObject* f : fails) {
    auto* box = f->getComponent<vt::BoxCollider>();
    if (!box || !box->isTrigger) continue;
    // Works in the trigger's own frame, so a turned box is tested along its own sides.
    vt::Vec3 local = f->transform().inverseTransformPoint(p) - box->center;
    vt::Vec3 half = box->size * 0.5f;
    // The height test only asks that the point be above the box's centre, with no upper limit. An
    // object named FailNet is passed over, so a stretch covered by it alone still counts as
    // uncovered.
    if (std::abs(local.x) <= half.x && std::abs(local.z) <= half.z && local.y > 0 &&
        f->name() != "FailNet")
      return true;
  }
  return false;
}

std::string seconds(float s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", s);
  return text;
}

}  // namespace

std::vector<std::string> validateTrack(vt::SceneObject& root, int level, const ValidationLimits& limits) {
  std::vector<std::string> problems;
  auto problem = [&](std::string s) { problems.push_back(std::move(s)); };

  auto* route = root.getComponent<TrackRoute>();
  if (!route || route->points.size() < 2) {
    // Nothing below can run without a segment to measure.
    problem("the track has no route");
    return problems;
  }
  if (level > 0 && route->time <= 0) problem("the level has no time allowance");
  if (level > 0) {
    // The par the medals are measured against must be one a car can reach and the clock allows.
    const float fastest = route->length() / (limits.fastestParKmh / 3.6f);
    // At 120 km/h, which is 33.3 m/s, a 1000 m route takes 30 s, so a par of 28 s is refused. The
    // chain reports the first par problem only.
    if (route->par <= 0) problem("the level has no par time");
    else if (route->time > 0 && route->par >= route->time)
      problem("the par time " + seconds(route->par) + " is not within the time allowance " + seconds(route->time));
    else if (route->par < fastest)
      problem("the par time " + seconds(route->par) + " is faster than the whole route at " +
              std::to_string(static_cast<int>(limits.fastestParKmh)) + " km/h (" + seconds(fastest) + ")");
  }

  auto effects = withTag(root, tags::kFinalEffects);
  if (effects.size() != 1) problem("expected one FinalEffects, found " + std::to_string(effects.size()));
  else if (effects[0]->childCount() == 0) problem("FinalEffects has no child effect");
  auto finalPos = withTag(root, tags::kFinalCarPos);
  if (finalPos.size() != 1) problem("expected one FinalCarPos, found " + std::to_string(finalPos.size()));
  auto complete = withTag(root, tags::kComplete);
  if (level > 0 && complete.size() != 1)
    problem("expected one CompleteTrig, found " + std::to_string(complete.size()));

  // Save points 1..n, with nothing missing in between, in order along the road.
  size_t lastIndex = 0;
  int saves = 0;
  for (int k = 1; k <= 8; ++k) {
    auto sp = withTag(root, tags::savePoint(k));
    auto rp = withTag(root, tags::respawn(k));
    // With neither object present the numbering ends at k - 1. Given save points 1, 2 and 4, the
    // loop stops at k = 3 and reports 4 as lacking 3.
    if (sp.empty() && rp.empty()) {
      for (int later = k + 1; later <= 8; ++later)
        if (!withTag(root, tags::savePoint(later)).empty())
          problem("SavePoint" + std::to_string(later) + " without SavePoint" + std::to_string(k));
      break;
    }
    // The eighth pass exists only to catch one save point too many.
    if (k == 8) {
      problem("more than seven save points");
      break;
    }
    // Raised before the checks that skip on, so a save point with a problem still counts towards
    // the shields expected below.
    saves = k;
    if (sp.size() != 1) { problem("expected one SavePoint" + std::to_string(k)); continue; }
    if (rp.size() != 1) { problem("SavePoint" + std::to_string(k) + " has no single Respawn" + std::to_string(k)); continue; }
    size_t at = nearestPoint(*route, sp[0]->transform().position());
    // Equal indexes pass, so two save points may share a nearest route point.
    if (at < lastIndex) problem("SavePoint" + std::to_string(k) + " comes before the save point ahead of it");
    lastIndex = at;
    float off = 0;
    size_t rAt = nearestPoint(*route, rp[0]->transform().position(), &off);
    // One route point of slack: with the save point at index 12, a respawn at 11 passes and one at
    // 10 is reported.
    if (rAt + 1 < at) problem("Respawn" + std::to_string(k) + " lies behind its save point");
    if (off > route->points[rAt].width) problem("Respawn" + std::to_string(k) + " is not on the road");
  }
  if (!complete.empty() && saves > 0 &&
      nearestPoint(*route, complete[0]->transform().position()) < lastIndex)
    problem("the finish comes before the last save point");
  auto shields = withTag(root, tags::kSavePointShield);
  if (static_cast<int>(shields.size()) != saves)
    problem(std::to_string(saves) + " save points but " + std::to_string(shields.size()) + " shields");

  // A fail trigger under every stretch, sampled every two metres, gaps included.
  auto fails = withTag(root, tags::kFail);
  for (size_t i = 1; i < route->points.size(); ++i) {
    vt::Vec3 a = route->points[i - 1].position, b = route->points[i].position;
    // The division is truncated and at least one step is kept: 7 m gives 3 steps of 2.33 m, so
    // four spots including both ends, and a very short segment still has its ends tested.
    int samples = std::max(1, static_cast<int>(vt::distance(a, b) / 2));
    for (int s = 0; s <= samples; ++s) {
      vt::Vec3 p = vt::lerp(a, b, static_cast<float>(s) / samples);
      if (!failBelow(fails, p)) {
        problem("no fail trigger under the road near point " + std::to_string(i));
        // Pushing both counters past their ends stops at the first uncovered spot, so a long hole
        // gives one problem instead of hundreds. The bound on i below then skips the gap check.
        s = samples + 1;
        i = route->points.size();
      }
    }
    if (route->points[i - 1].gapAfter && i < route->points.size()) {
      vt::Vec3 d = b - a;
      // Measured on the level, because height is judged separately: with the default limits a jump
      // 16 m across and 0.5 m up still passes.
      float gap = std::sqrt(d.x * d.x + d.z * d.z);
      if (gap > limits.longestGap) problem("a jump of " + std::to_string(static_cast<int>(gap)) + " m is too long");
      if (d.y > limits.highestLanding) problem("a jump lands higher than it takes off");
    }
  }

  // Each jump of a level with fixed jump cameras has its own viewpoint, with its camera.
  if (hasFixedJumpCameras(level)) {
    auto cams = withTag(root, tags::kJumpViewpoint);
    size_t jumps = withTag(root, tags::kJumpCamera).size();
    // This is true for an empty list, so the test for zero jumps is what catches a level with
    // neither jumps nor cameras.
    bool eachHasCamera = std::all_of(cams.begin(), cams.end(), [](auto* c) { return c->childCount() > 0; });
    if (jumps == 0 || cams.size() != jumps || !eachHasCamera)
      problem("levels 3 and 15 need a TargetCam with a child camera for each jump");
  }
  return problems;
}

}  // namespace game::track
