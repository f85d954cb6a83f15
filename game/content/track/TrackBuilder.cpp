#include "game/content/track/TrackBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/animator.h"
#include "engine/core/engine.h"
#include "engine/physics/components.h"
#include "engine/scene/scene_visuals.h"
#include "game/level/Drawing.h"
#include "game/level/PathAnim_Handlr.h"
#include "game/level/Puzzle_Obstacle.h"
#include "game/level/StarController.h"
#include "game/level/rotation_Coins.h"
#include "game/level/shieldcontro.h"
#include "game/content/track/JumpViewpoints.h"
#include "game/content/track/TrackRoute.h"

namespace game::track {

namespace {

constexpr float kThickness = 0.6f;
constexpr float kFailDepth = 8.0f;     // how far below the road the fail trigger of a piece sits
constexpr float kSegmentDegrees = 10;  // arcs are laid as straight segments of at most this turn

class Builder {
 public:
  Builder(vt::Engine& e, const TrackDef& def) : e_(e), def_(def) {}

  vt::SceneObject& build() {
    root_ = &e_.createObject(def_.name);
    route_ = &root_->addComponent<TrackRoute>();
    route_->level = def_.level;
    route_->time = def_.time;
    addPoint(false);
    for (const Piece& p : def_.pieces) lay(p);
    // The net under everything catches a car that leaves the track where no piece is below.
    float net = lowest_ - 30;
    trigger("FailTrig", "FailNet", {0, net, 0}, {}, {4000, 4, 4000});
    return *root_;
  }

 private:
  vt::Vec3 forward() const { return vt::Quat::fromEuler({0, heading_, 0}).forward(); }
  vt::Vec3 right() const { return vt::Quat::fromEuler({0, heading_, 0}).right(); }
  vt::Quat flat() const { return vt::Quat::fromEuler({0, heading_, 0}); }

  void addPoint(bool gapAfter) { route_->points.push_back({cursor_, width_, gapAfter}); }

  vt::SceneObject& object(const std::string& name, const std::string& tag, vt::Vec3 position,
                          vt::Quat rotation, vt::SceneObject* parent = nullptr) {
    vt::SceneObject& o = e_.createObject(name, parent ? parent : root_);
    o.setTag(tag);
    o.transform().setLocalPosition(position);
    o.transform().setLocalRotation(rotation);
    return o;
  }

  vt::SceneObject& trigger(const std::string& tag, const std::string& name, vt::Vec3 position,
                           vt::Quat rotation, vt::Vec3 size, vt::SceneObject* parent = nullptr) {
    vt::SceneObject& o = object(name, tag, position, rotation, parent);
    auto& box = o.addComponent<vt::BoxCollider>();
    box.size = size;
    box.isTrigger = true;
    return o;
  }

  // A trigger across the road where the cursor is, tall enough that a car cannot pass over it.
  vt::SceneObject& gate(const std::string& tag, const std::string& name, float ahead = 0) {
    return trigger(tag, name, cursor_ + forward() * ahead + vt::Vec3{0, 2.5f, 0}, flat(),
                   {width_ + 2, 6, 1.5f});
  }

  void failUnder(vt::Vec3 from, vt::Vec3 to, float extraWidth) {
    vt::Vec3 mid = (from + to) * 0.5f;
    float low = std::min(from.y, to.y);
    vt::Vec3 flatDelta{to.x - from.x, 0, to.z - from.z};
    float length = flatDelta.length();
    vt::Quat rot = length > 1e-3f ? vt::Quat::lookRotation(flatDelta.normalized()) : flat();
    trigger("FailTrig", "FailTrig" + std::to_string(++fails_), {mid.x, low - kFailDepth, mid.z}, rot,
            {width_ + extraWidth, 4, length + 12});
    lowest_ = std::min(lowest_, low - kFailDepth);
  }

  void segment(float length, float rise) {
    vt::Vec3 from = cursor_;
    vt::Vec3 to = cursor_ + forward() * length + vt::Vec3{0, rise, 0};
    float slope = std::sqrt(length * length + rise * rise);
    float pitch = -std::atan2(rise, length) * vt::kRadToDeg;
    vt::Quat rot = vt::Quat::fromEuler({pitch, heading_, 0});
    vt::Vec3 centre = (from + to) * 0.5f + rot.up() * (-kThickness * 0.5f);
    vt::SceneObject& piece = object("Road" + std::to_string(++roads_), "Track", centre, rot);
    vt::Vec3 size{width_, kThickness, slope + 0.05f};  // a hair longer, so segments overlap
    piece.addComponent<vt::BoxCollider>().size = size;
    auto& draw = piece.addComponent<vt::MeshRenderer>();
    draw.mesh = vt::Mesh::box(size);
    draw.color = roads_ % 2 ? vt::Color{0.35f, 0.36f, 0.4f, 1} : vt::Color{0.3f, 0.31f, 0.35f, 1};
    failUnder(from, to, 40);
    cursor_ = to;
    addPoint(false);
  }

  void lay(const Piece& p) {
    const std::string& k = p.kind;
    if (k == "road") {
      if (p.numbers >= 2) width_ = p.b;
      segment(p.a, 0);
    } else if (k == "ramp") {
      if (p.numbers >= 3) width_ = p.c;
      segment(p.a, p.b);
    } else if (k == "turn") {
      if (p.numbers >= 3) width_ = p.c;
      int n = std::max(1, static_cast<int>(std::ceil(std::abs(p.b) / kSegmentDegrees)));
      for (int i = 0; i < n; ++i) {
        heading_ += p.b / n * 0.5f;
        segment(p.a / n, 0);
        heading_ += p.b / n * 0.5f;
      }
    } else if (k == "gap") {
      route_->points.back().gapAfter = true;
      vt::Vec3 from = cursor_;
      cursor_ = cursor_ + forward() * p.a - vt::Vec3{0, p.b, 0};
      failUnder(from, cursor_, 40);
      addPoint(false);
    } else {
      marker(p);
    }
  }

  void collectible(const std::string& tag, const std::string& name, vt::Vec3 at, float size) {
    vt::SceneObject& c = trigger(tag, name, at + vt::Vec3{0, 1.2f, 0}, flat(), {size, size, size});
    // The pickup spins, not its volume: a volume that stays put costs the physics nothing.
    vt::SceneObject& spinner = object("Look", "Untagged", {}, {}, &c);
    auto& look = spinner.addComponent<vt::MeshRenderer>();
    look.mesh = vt::Mesh::box({size * 0.8f, size * 0.8f, size * 0.15f});
    look.color = {1, 0.8f, 0.2f, 1};
    look.effect = vt::VisualEffect::Pulse;
    spinner.addComponent<rotation_Coins>().speed = 2;
  }

  void marker(const Piece& p) {
    const std::string& k = p.kind;
    if (k == "save") {
      int n = ++saves_;
      std::string s = std::to_string(n);
      gate("SavePoint" + s, "SavePoint" + s);
      vt::SceneObject& shield = gate("SavepointShield", "Shield" + s, -1.0f);
      shield.addComponent<SpriteDrawing>().sprite = "shield";
      shield.addComponent<shieldcontro>().setEnabled(false);
      object("Respawn" + s, "Respawn" + s, cursor_ + forward() * 4 + vt::Vec3{0, 1.0f, 0}, flat());
    } else if (k == "coin") {
      int n = std::max(1, static_cast<int>(p.a));
      for (int i = 0; i < n; ++i) collectible("coin", "Coin" + std::to_string(++coins_), cursor_ + forward() * (3.0f * i), 1.0f);
    } else if (k == "bigcoin") {
      collectible("STAR", "BigCoin" + std::to_string(++coins_), cursor_, 1.6f);
    } else if (k == "gift") {
      collectible("GiftBox", "GiftBox" + std::to_string(++coins_), cursor_, 1.8f);
    } else if (k == "star") {
      vt::SceneObject& star = trigger("Star", "Star" + std::to_string(++stars_), cursor_ + vt::Vec3{0, 1.5f, 0}, flat(), {2, 2, 2});
      vt::SceneObject& spinner = object("Look", "Untagged", {}, {}, &star);
      auto& look = spinner.addComponent<vt::MeshRenderer>();
      look.mesh = vt::Mesh::sphere(0.9f);
      look.color = {1, 0.85f, 0.1f, 1};
      spinner.addComponent<StarController>();
    } else if (k == "glass") {
      vt::SceneObject& glass = gate("glassbreak", "Glass" + std::to_string(++glass_));
      auto& pane = glass.addComponent<vt::MeshRenderer>();
      pane.mesh = vt::Mesh::box({width_, 5, 0.2f});
      pane.color = {0.7f, 0.85f, 1, 0.4f};
      vt::SceneObject& broken = object("BrokenGlass", "Untagged", {}, {}, &glass);
      auto& shards = broken.addComponent<vt::MeshRenderer>();
      shards.mesh = vt::Mesh::box({width_, 0.3f, 2});
      shards.color = {0.7f, 0.85f, 1, 0.4f};
      auto& crash = broken.addComponent<vt::AudioSource>();  // heard as the glass breaks
      crash.clip = "glass_break";
      crash.playOnAwake = crash.soundEffect = true;
      broken.setActive(false);
    } else if (k == "obstacle") {
      int n = ++obstacles_;
      // The block lands on the outer third of the road, so a careful driver keeps the middle.
      vt::Vec3 at = cursor_ + forward() * 25 + right() * (width_ * 0.5f - 1.6f) + vt::Vec3{0, 1.0f, 0};
      vt::SceneObject& block = object("Obstacle" + std::to_string(n), "Obstacle", at, flat());
      block.addComponent<vt::BoxCollider>().size = {2, 2, 2};
      auto& look = block.addComponent<vt::MeshRenderer>();
      look.mesh = vt::Mesh::box({2, 2, 2});
      look.color = {0.8f, 0.2f, 0.1f, 1};
      block.setActive(false);
      vt::SceneObject& trig = gate("Untagged", "ObstacleTrig" + std::to_string(n));
      trig.addComponent<Puzzle_Obstacle>().Obstacle = block;
    } else if (k == "path") {
      int n = ++paths_;
      float side = width_ * 0.5f + 4;
      vt::Vec3 base = cursor_ + forward() * 10 + right() * side;
      vt::SceneObject& anim = object("PathAnim" + std::to_string(n), "Untagged", base, flat());
      auto& animator = anim.addComponent<vt::Animator>();
      animator.setKeyframes({{0, base, {0, heading_, 0}},
                             {1.0f, base - right() * 2.5f + vt::Vec3{0, 1, 0}, {0, heading_ + 30, 0}},
                             {2.0f, base - right() * 2.0f, {0, heading_ + 90, 0}}});
      animator.setEnabled(false);
      // The trigger hangs from the animated object but lies across the road ahead.
      vt::SceneObject& trig = trigger("Untagged", "PathTrigger", {-side, 2.5f, -10}, {}, {width_ + 2, 6, 1.5f}, &anim);
      trig.addComponent<PathAnim_Handlr>();
      vt::SceneObject& prop = object("SwingProp", "Untagged", {side, -2.5f, 10}, {}, &trig);
      prop.addComponent<vt::MeshRenderer>().mesh = vt::Mesh::box({1, 3, 1});
      prop.setActive(false);
    } else if (k == "jumpcam") {
      gate("JumpCamTrig", "JumpCamTrig" + std::to_string(++jumps_));
      if (hasFixedJumpCameras(def_.level)) addJumpViewpoint(e_, *root_, cursor_, heading_, width_, jumps_);
    } else if (k == "jumpexit") {
      gate("JumpCamTrigExit", "JumpCamTrigExit" + std::to_string(jumps_));
    } else if (k == "finish") {
      // The free track has no finish line: reaching its end is the whole point, not a result.
      if (def_.level > 0) gate("CompleteTrig", "CompleteTrig");
      trigger("FinalCarPos", "FinalCarPos", cursor_ + forward() * 12 + vt::Vec3{0, 0.8f, 0}, flat(), {3, 3, 3});
      vt::SceneObject& fx = object("FinalEffects", "FinalEffects", cursor_ + vt::Vec3{0, 6, 0}, flat());
      vt::SceneObject& burst = object("FinishEffect", "Untagged", {}, {}, &fx);
      auto& look = burst.addComponent<vt::MeshRenderer>();
      // A glowing ball above the line, small enough not to hide the car gliding in behind it.
      look.mesh = vt::Mesh::sphere(0.9f);
      look.color = {1, 1, 0.3f, 1};
      look.emission = 0.8f;
      look.effect = vt::VisualEffect::Pulse;
      burst.setActive(false);
    }
  }

  vt::Engine& e_;
  const TrackDef& def_;
  vt::SceneObject* root_ = nullptr;
  TrackRoute* route_ = nullptr;
  vt::Vec3 cursor_ = kTrackStart;
  float heading_ = 0;
  float width_ = kDefaultWidth;
  float lowest_ = kTrackStart.y;
  int roads_ = 0, fails_ = 0, saves_ = 0, coins_ = 0, stars_ = 0, glass_ = 0, obstacles_ = 0,
      paths_ = 0, jumps_ = 0;
};

}  // namespace

vt::SceneObject& buildTrack(vt::Engine& engine, const TrackDef& def) { return Builder(engine, def).build(); }

vt::Prefab trackPrefab(TrackDef def) {
  return [def = std::move(def)](vt::Engine& e) -> vt::SceneObject& { return buildTrack(e, def); };
}

}  // namespace game::track
