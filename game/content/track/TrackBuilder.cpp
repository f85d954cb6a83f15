#include "game/content/track/TrackBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/scene/animator.h"
#include "engine/scene/engine.h"
#include "engine/physics/components.h"
#include "engine/visuals/near_camera_fade.h"
#include "engine/visuals/particles.h"
#include "engine/visuals/scene_visuals.h"
#include "engine/visuals/shatter.h"
#include "game/content/track/Drawing.h"
#include "game/content/track/PathAnim_Handlr.h"
#include "game/content/track/Puzzle_Obstacle.h"
#include "game/content/track/StarController.h"
#include "game/content/track/rotation_Coins.h"
#include "game/content/track/shieldcontro.h"
#include "game/content/track/GateFlags.h"
#include "game/content/track/JumpViewpoints.h"
#include "game/content/track/PickupSparkle.h"
#include "game/content/track/PropLooks.h"
#include "game/content/track/RoadLook.h"
#include "game/content/track/TrackRoute.h"
#include "game/content/track/Landforms.h"
#include "game/content/track/RoadsideProps.h"
#include "game/content/track/RoadsideSpots.h"
#include "game/content/track/TrackScenery.h"
#include "game/content/track/TrackTags.h"

namespace game::track {

namespace {

constexpr float kThickness = 0.6f;
constexpr float kFailDepth = 8.0f;     // how far below the road the fail trigger of a piece sits
// Arcs are laid as chords of at most this turn: the route's points (the autopilot's line) and the
// fail triggers under the road sit at their ends.
constexpr float kChordDegrees = 10;
// Each chord is laid as this many road segments, so the road drawn through the segments' ends
// reads as a smooth curve and the colliders follow it within a few centimetres.
constexpr int kSegmentsPerChord = 3;
constexpr float kPierSpacing = 36;  // metres of road between the piers under it
// A pickup is whole from this far from the camera and gone this near.
constexpr float kPickupClearMetres = 1.8f;
constexpr float kPickupGoneMetres = 0.8f;

class Builder {
 public:
  Builder(vt::Engine& e, const TrackDef& def) : e_(e), def_(def), visuals_(vt::buildsVisuals(e)) {}

  vt::SceneObject& build() {
    root_ = &e_.createObject(def_.name);
    route_ = &root_->addComponent<TrackRoute>();
    route_->level = def_.level;
    route_->time = def_.time;
    route_->par = def_.par;
    addPoint(false);
    if (visuals_) look(object("StartLine", tags::kUntagged, cursor_ + forward() * 6, flat()), looks::startLine(width_)).castsShadow = false;
    for (const Piece& p : def_.pieces) lay(p);
    // The free track is a loop: where its road ends, a gate carries the car back to the start
    // line at speed, for another lap, instead of letting it drop off the end.
    if (def_.level == 0) gate(tags::kFreeLap, "FreeLapTrig", -2);
    // The net under everything catches a car that leaves the track where no piece is below.
    float net = lowest_ - 30;
    trigger(tags::kFail, "FailNet", {0, net, 0}, {}, {4000, 4, 4000});
    // What stands beside the road is planned headless too: its camera blockers are in both runs.
    const vt::GraphicsQuality quality = vt::graphicsQuality(e_);
    route_->ground = lowestRoad_ - kGroundBelowRoad;
    route_->scenerySeed = def_.scenerySeed();
    const Theme theme = themeForLevel(def_.level);
    const std::vector<Landform> landforms = planLandforms(route_->points, theme, route_->ground, quality, route_->scenerySeed);
    const RoadsideProps nearRoad = planRoadsideProps(route_->points, theme, route_->ground, quality, route_->scenerySeed);
    if (visuals_)
      buildScenery(e_, *root_, def_.level, def_.scenerySeed(), route_->points, piers_, lowestRoad_, landforms, nearRoad, quality);
    addRoadsideBlockers(e_, *root_, route_->points, quality);
    addPropBlockers(e_, *root_, nearRoad);
    addLandformBlockers(e_, *root_, landforms, theme);
    return *root_;
  }

 private:
  vt::Vec3 forward() const { return vt::Quat::fromEuler({0, heading_, 0}).forward(); }
  vt::Vec3 right() const { return vt::Quat::fromEuler({0, heading_, 0}).right(); }
  vt::Quat flat() const { return vt::Quat::fromEuler({0, heading_, 0}); }

  void addPoint(bool gapAfter) { route_->points.push_back({cursor_, width_, gapAfter}); }

  // A drawn-only part: a mesh on its own object. Props cast shadows (at the high setting); the
  // road and what lies flat on it do not.
  vt::MeshRenderer& look(vt::SceneObject& o, std::shared_ptr<const vt::Mesh> mesh, vt::Color color = {1, 1, 1, 1}) {
    auto& r = o.addComponent<vt::MeshRenderer>();
    r.mesh = std::move(mesh);
    r.color = color;
    r.castsShadow = true;
    return r;
  }

  // The drawn road of one piece, through the cross-sections its segments left.
  void drawPiece(RoadKind kind) {
    if (!visuals_ || sections_.size() < 2) return;
    vt::SceneObject& o = e_.createObject("RoadLook" + std::to_string(++roadLooks_), root_);
    look(o, roadMesh(sections_, kind, kThickness, rows_)).castsShadow = false;
  }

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
    trigger(tags::kFail, "FailTrig" + std::to_string(++fails_), {mid.x, low - kFailDepth, mid.z}, rot,
            {width_ + extraWidth, 4, length + 12});
    lowest_ = std::min(lowest_, low - kFailDepth);
  }

  // One straight stretch of road with its collider. Inside a turn's chord (`chordEnd` false) the
  // route point and the fail trigger are left to the chord's last segment.
  // `collider` false leaves the collider to the caller too (a turn has one for all its segments).
  void segment(float length, float rise, bool chordEnd = true, bool collider = true) {
    vt::Vec3 from = cursor_;
    vt::Vec3 to = cursor_ + forward() * length + vt::Vec3{0, rise, 0};
    float slope = std::sqrt(length * length + rise * rise);
    float pitch = -std::atan2(rise, length) * vt::kRadToDeg;
    vt::Quat rot = vt::Quat::fromEuler({pitch, heading_, 0});
    vt::Vec3 centre = (from + to) * 0.5f + rot.up() * (-kThickness * 0.5f);
    if (collider) {
      vt::SceneObject& piece = object("Road" + std::to_string(++roads_), tags::kTrack, centre, rot);
      vt::Vec3 size{width_, kThickness, slope + 0.05f};  // a hair longer, so segments overlap
      piece.addComponent<vt::BoxCollider>().size = size;
    }
    if (chordEnd) failUnder(chordFrom_, to, 40);
    cursor_ = to;
    if (chordEnd) {
      addPoint(false);
      chordFrom_ = cursor_;
    }
    sections_.push_back({cursor_, heading_, width_});
    lowestRoad_ = std::min(lowestRoad_, cursor_.y);
    // Piers stand under the road at steady intervals.
    sincePier_ += slope;
    if (sincePier_ >= kPierSpacing) {
      sincePier_ = 0;
      piers_.push_back({cursor_ - vt::Vec3{0, kThickness * 1.6f, 0}, heading_, width_});
    }
  }

  // A turn's collider: one slab through the cross-sections its segments left, the very surface
  // that is drawn. One body for the whole curve costs the physics less than a box a segment.
  void curveCollider() {
    vt::SceneObject& piece = object("Road" + std::to_string(++roads_), tags::kTrack, {}, {});
    auto& mesh = piece.addComponent<vt::MeshCollider>();
    const vt::Vec3 down{0, -kThickness, 0};
    for (const RoadSection& c : sections_) {
      const vt::Vec3 r = vt::Quat::fromEuler({0, c.heading, 0}).right() * (c.width * 0.5f);
      for (vt::Vec3 v : {c.at - r, c.at + r, c.at - r + down, c.at + r + down}) mesh.vertices.push_back(v);
    }
    // Corners of section i: 4i left top, +1 right top, +2 left bottom, +3 right bottom.
    auto quad = [&](uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
      for (uint32_t i : {a, b, c, a, c, d}) mesh.indices.push_back(i);
    };
    const uint32_t n = static_cast<uint32_t>(sections_.size());
    for (uint32_t i = 0; i + 1 < n; ++i) {
      const uint32_t a = 4 * i, b = 4 * (i + 1);
      quad(a, b, b + 1, a + 1);          // the surface
      quad(a + 1, b + 1, b + 3, a + 3);  // the right side
      quad(a, a + 2, b + 2, b);          // the left side
      quad(a + 2, a + 3, b + 3, b + 2);  // the underside
    }
    quad(0, 1, 3, 2);
    quad(4 * (n - 1), 4 * (n - 1) + 2, 4 * (n - 1) + 3, 4 * (n - 1) + 1);
  }

  void startPiece() {
    sections_.assign(1, {cursor_, heading_, width_});
    chordFrom_ = cursor_;
  }

  void lay(const Piece& p) {
    const std::string& k = p.kind;
    if (k == "road") {
      if (p.numbers >= 2) width_ = p.b;
      startPiece();
      segment(p.a, 0);
      drawPiece(RoadKind::Straight);
    } else if (k == "ramp") {
      if (p.numbers >= 3) width_ = p.c;
      startPiece();
      if (visuals_ && p.b > 0) chevrons();
      segment(p.a, p.b);
      drawPiece(RoadKind::Ramp);
    } else if (k == "turn") {
      if (p.numbers >= 3) width_ = p.c;
      startPiece();
      const int chords = std::max(1, static_cast<int>(std::ceil(std::abs(p.b) / kChordDegrees)));
      const int n = chords * kSegmentsPerChord;
      for (int i = 0; i < n; ++i) {
        heading_ += p.b / n * 0.5f;
        segment(p.a / n, 0, (i + 1) % kSegmentsPerChord == 0, false);
        heading_ += p.b / n * 0.5f;
        sections_.back().heading = heading_;  // the joint lies across the mean of its two segments
      }
      curveCollider();
      drawPiece(RoadKind::Turn);
    } else if (k == "gap") {
      route_->points.back().gapAfter = true;
      vt::Vec3 from = cursor_;
      cursor_ = cursor_ + forward() * p.a - vt::Vec3{0, p.b, 0};
      if (inJump_) route_->jumps.back().landing = route_->jumps.back().exit = cursor_;
      failUnder(from, cursor_, 40);
      addPoint(false);
    } else {
      marker(p);
    }
  }

  // A stretch of road past the finish line for the car to glide out on to its final position:
  // solid and drawn like any road, but not part of the route, which ends at the line.
  void finishApron() {
    const vt::Vec3 keep = cursor_;
    startPiece();
    segment(24, 0);
    route_->points.pop_back();
    drawPiece(RoadKind::Straight);
    cursor_ = keep;
  }

  // A gate's posts and beam keep the chase camera out (the car drives under the beam and between
  // the posts, which stand off the road): posts `thickness` square at +-`halfSpan`, `top` high,
  // under a beam `beamDepth` deep. Headless runs have them too, so the camera behaves the same.
  void archBlockers(vt::SceneObject& o, float halfSpan, float top, float thickness, float beamDepth) {
    for (float side : {-1.0f, 1.0f}) {
      auto& post = o.addComponent<vt::CameraBlocker>();
      post.center = {side * halfSpan, top / 2, 0};
      post.size = {thickness, top, thickness};
    }
    auto& beam = o.addComponent<vt::CameraBlocker>();
    beam.center = {0, top - beamDepth / 2, 0};
    beam.size = {halfSpan * 2 + thickness, beamDepth, thickness};
  }

  // The glass gate's frame, centred on the pane as its look is.
  void frameBlockers(vt::SceneObject& o, float paneWidth, float paneHeight) {
    for (float side : {-1.0f, 1.0f}) {
      auto& post = o.addComponent<vt::CameraBlocker>();
      post.center = {side * (paneWidth / 2 + 0.15f), 0, 0};
      post.size = {0.3f, paneHeight, 0.3f};
    }
    auto& beam = o.addComponent<vt::CameraBlocker>();
    beam.center = {0, paneHeight / 2 + 0.15f, 0};
    beam.size = {paneWidth + 0.6f, 0.3f, 0.3f};
  }

  // Chevron signs on both sides at the foot of a ramp that climbs.
  void chevrons() {
    for (float side : {-1.0f, 1.0f}) {
      vt::SceneObject& sign = object("Chevrons", tags::kUntagged, cursor_ + right() * (side * (width_ * 0.5f + 1.2f)) - vt::Vec3{0, 0.3f, 0}, flat());
      look(sign, meshes_.chevron ? meshes_.chevron : (meshes_.chevron = looks::chevronSign()));
      // A step from the road's edge: the chase camera swings past it on the climb.
      auto& post = sign.addComponent<vt::CameraBlocker>();
      post.center = {0, 0.8f, 0.1f};
      post.size = {0.12f, 1.6f, 0.12f};
      auto& plate = sign.addComponent<vt::CameraBlocker>();
      plate.center = {0, 2.0f, 0};
      plate.size = {1.8f, 0.9f, 0.1f};
    }
  }

  // The one particle system every pickup's sparkle goes into, made on first use.
  vt::SceneObject& sparkles() {
    if (!sparkles_) {
      sparkles_ = &e_.createObject("Sparkles", root_);
      auto& system = sparkles_->addComponent<vt::ParticleSystem>();
      system.additive = true;
      system.look = vt::ParticleLook::Streak;
      system.gravity = 3;
      system.drag = 1.2f;
    }
    return *sparkles_;
  }

  void confetti(vt::SceneObject& o) {
    auto& system = o.addComponent<vt::ParticleSystem>();
    system.gravity = 1.5f;
    system.drag = 0.9f;
    system.maxParticles = 600;
    system.look = vt::ParticleLook::Flake;
    auto& emitter = o.addComponent<vt::ParticleEmitter>();
    emitter.area = {width_ * 0.5f, 0.5f, 1};
    emitter.interval = 0.05f;
    emitter.burst.count = 8;
    emitter.burst.velocity = {0, 5, 0};
    emitter.burst.spread = 3;
    emitter.burst.palette = {{0.98f, 0.25f, 0.3f, 1}, {1, 0.8f, 0.15f, 1}, {0.2f, 0.65f, 1, 1},
                             {0.35f, 0.85f, 0.35f, 1}, {0.95f, 0.4f, 0.9f, 1}, {1, 1, 1, 1}};
    emitter.burst.colorVariation = {0.05f, 0.05f, 0.05f, 0};
    emitter.burst.size = 0.3f;
    emitter.burst.life = 3;
  }

  void collectible(const std::string& tag, const std::string& name, vt::Vec3 at, float size) {
    vt::SceneObject& c = trigger(tag, name, at + vt::Vec3{0, 1.2f, 0}, flat(), {size, size, size});
    // The pickup spins, not its volume: a volume that stays put costs the physics nothing.
    vt::SceneObject& spinner = object("Look", tags::kUntagged, {}, {}, &c);
    // Headless there is nothing to see spin: a spin would only cost the frame a transform change
    // and the physics a look at what moved, for every coin of the track.
    if (!visuals_) return;
    spinner.addComponent<rotation_Coins>().speed = 2;
    c.addComponent<PickupSparkle>().sparkles = sparkles();
    std::shared_ptr<const vt::Mesh> mesh;
    if (tag == tags::kGiftBox) mesh = meshes_.gift ? meshes_.gift : (meshes_.gift = looks::giftBox(size));
    else if (tag == tags::kBigCoin) mesh = meshes_.bigCoin ? meshes_.bigCoin : (meshes_.bigCoin = looks::coin(size));
    else mesh = meshes_.coin ? meshes_.coin : (meshes_.coin = looks::coin(size));
    auto& shape = look(spinner, mesh);
    shape.effect = vt::VisualEffect::Pulse;
    shape.emission = 0.15f;
    shape.shine = 1;
    // Met by the bumper camera at its own height, a pickup would fill the picture for a frame
    // before the car collects it: it fades out within a metre or two of the camera instead.
    vt::NearCameraFade::attach(c, {}, vt::Vec3{size, size, size} * 0.5f, kPickupClearMetres, kPickupGoneMetres);
  }

  void marker(const Piece& p) {
    const std::string& k = p.kind;
    if (k == "save") {
      int n = ++saves_;
      std::string s = std::to_string(n);
      gate(tags::savePoint(n), "SavePoint" + s);
      vt::SceneObject& shield = gate(tags::kSavePointShield, "Shield" + s, -1.0f);
      shield.addComponent<SpriteDrawing>().sprite = "shield";
      shield.addComponent<shieldcontro>().setEnabled(false);
      object("Respawn" + s, tags::respawn(n), cursor_ + forward() * 4 + vt::Vec3{0, 1.0f, 0}, flat());
      vt::SceneObject& arch = object("SaveGate" + s, tags::kUntagged, cursor_, flat());
      archBlockers(arch, width_ * 0.5f + 0.5f, 6.0f, 0.45f, 1.2f);
      if (visuals_) {
        look(arch, looks::gate(width_, {0.15f, 0.45f, 0.85f, 1}));
        vt::SceneObject& flags = object("SaveFlags" + s, tags::kUntagged, cursor_, flat());
        look(flags, looks::gateFlags(width_), {0.55f, 0.55f, 0.6f, 1});
        flags.addComponent<GateFlags>().halfWidth = width_ * 0.5f;
      }
    } else if (k == "coin") {
      int n = std::max(1, static_cast<int>(p.a));
      for (int i = 0; i < n; ++i) collectible(tags::kCoin, "Coin" + std::to_string(++coins_), cursor_ + forward() * (3.0f * i), 1.0f);
    } else if (k == "bigcoin") {
      collectible(tags::kBigCoin, "BigCoin" + std::to_string(++coins_), cursor_, 1.6f);
    } else if (k == "gift") {
      collectible(tags::kGiftBox, "GiftBox" + std::to_string(++coins_), cursor_, 1.8f);
    } else if (k == "star") {
      vt::SceneObject& star = trigger(tags::kStar, "Star" + std::to_string(++stars_), cursor_ + vt::Vec3{0, 1.5f, 0}, flat(), {2, 2, 2});
      vt::SceneObject& spinner = object("Look", tags::kUntagged, {}, {}, &star);
      if (visuals_) {
        star.addComponent<PickupSparkle>().sparkles = sparkles();
        auto& shape = look(spinner, meshes_.star ? meshes_.star : (meshes_.star = looks::star(2.0f)));
        shape.emission = 0.25f;
        shape.shine = 1;
        shape.effect = vt::VisualEffect::Pulse;
      }
      spinner.addComponent<StarController>();
    } else if (k == "glass") {
      // The pane fills the gate's opening; when the car breaks it, the pane goes and its shards
      // (the first child, which the car switches on) fly on along the road and fall.
      vt::SceneObject& glass = gate(tags::kGlass, "Glass" + std::to_string(++glass_));
      const float paneWidth = width_, paneHeight = 4.5f, paneY = paneHeight / 2 - 2.5f;
      vt::SceneObject& broken = object("BrokenGlass", tags::kUntagged, {0, paneY, 0}, {}, &glass);
      auto& crash = broken.addComponent<vt::AudioSource>();  // heard as the glass breaks
      crash.clip = "glass_break";
      crash.playOnAwake = crash.soundEffect = true;
      broken.setActive(false);
      // The frame stands around the pane: its middle at the pane's, its beam just over the top.
      vt::SceneObject& frame = object("GlassFrame", tags::kUntagged, cursor_ + vt::Vec3{0, 2.5f + paneY, 0}, flat());
      frameBlockers(frame, paneWidth, paneHeight);
      if (visuals_) {
        look(glass, looks::glassPane(paneWidth, paneHeight, paneY), {0.75f, 0.9f, 1, 0.35f}).shine = 1;
        look(frame, looks::paneFrame(paneWidth, paneHeight));
        int n = 0;
        for (const looks::Shard& shard : looks::glassShards(paneWidth, paneHeight, 24)) {
          vt::SceneObject& piece = object("Shard" + std::to_string(++n), tags::kUntagged, shard.offset, {}, &broken);
          look(piece, shard.mesh, {0.75f, 0.9f, 1, 0.45f}).shine = 1;
        }
        broken.addComponent<vt::Shatter>();
      }
    } else if (k == "obstacle") {
      int n = ++obstacles_;
      // The block lands on the outer third of the road, so a careful driver keeps the middle.
      vt::Vec3 at = cursor_ + forward() * 25 + right() * (width_ * 0.5f - 1.6f) + vt::Vec3{0, 1.0f, 0};
      vt::SceneObject& block = object("Obstacle" + std::to_string(n), tags::kObstacle, at, flat());
      block.addComponent<vt::BoxCollider>().size = {2, 2, 2};
      if (visuals_) look(block, meshes_.obstacle ? meshes_.obstacle : (meshes_.obstacle = looks::obstacle(2)));
      block.setActive(false);
      vt::SceneObject& trig = gate(tags::kUntagged, "ObstacleTrig" + std::to_string(n));
      trig.addComponent<Puzzle_Obstacle>().Obstacle = block;
    } else if (k == "path") {
      int n = ++paths_;
      float side = width_ * 0.5f + 4;
      vt::Vec3 base = cursor_ + forward() * 10 + right() * side;
      vt::SceneObject& anim = object("PathAnim" + std::to_string(n), tags::kUntagged, base, flat());
      auto& animator = anim.addComponent<vt::Animator>();
      animator.setKeyframes({{0, base, {0, heading_, 0}},
                             {1.0f, base - right() * 2.5f + vt::Vec3{0, 1, 0}, {0, heading_ + 30, 0}},
                             {2.0f, base - right() * 2.0f, {0, heading_ + 90, 0}}});
      animator.setEnabled(false);
      // The trigger hangs from the animated object but lies across the road ahead.
      vt::SceneObject& trig = trigger(tags::kUntagged, "PathTrigger", {-side, 2.5f, -10}, {}, {width_ + 2, 6, 1.5f}, &anim);
      trig.addComponent<PathAnim_Handlr>();
      vt::SceneObject& prop = object("SwingProp", tags::kUntagged, {side, -2.5f, 10}, {}, &trig);
      if (visuals_) look(prop, meshes_.obstacle ? meshes_.obstacle : (meshes_.obstacle = looks::obstacle(2))).color = {1, 1, 1, 1};
      prop.transform().setLocalScale({0.6f, 1.5f, 0.6f});
      prop.setActive(false);
    } else if (k == "jumpcam") {
      gate(tags::kJumpCamera, "JumpCamTrig" + std::to_string(++jumps_));
      if (hasFixedJumpCameras(def_.level)) addJumpViewpoint(e_, *root_, cursor_, heading_, width_, jumps_);
      route_->jumps.push_back({cursor_, cursor_, cursor_});
      inJump_ = true;
    } else if (k == "jumpexit") {
      gate(tags::kJumpCameraExit, "JumpCamTrigExit" + std::to_string(jumps_));
      if (inJump_) route_->jumps.back().exit = cursor_;
      inJump_ = false;
    } else if (k == "finish") {
      // The free track has no finish line: reaching its end is the whole point, not a result.
      if (def_.level > 0) gate(tags::kComplete, "CompleteTrig");
      trigger(tags::kFinalCarPos, "FinalCarPos", cursor_ + forward() * 12 + vt::Vec3{0, 0.8f, 0}, flat(), {3, 3, 3});
      vt::SceneObject& fx = object("FinalEffects", tags::kFinalEffects, cursor_ + vt::Vec3{0, 6, 0}, flat());
      vt::SceneObject& burst = object("FinishEffect", tags::kUntagged, {}, {}, &fx);
      // Confetti over the line while the finish is celebrated.
      if (visuals_) confetti(burst);
      burst.setActive(false);
      vt::SceneObject& arch = object("FinishArch", tags::kUntagged, cursor_, flat());
      archBlockers(arch, width_ * 0.5f + 0.6f, 7.0f, 0.8f, 1.6f);
      if (visuals_) look(arch, looks::finishArch(width_));
      finishApron();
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
  bool inJump_ = false;  // between a jump trigger and its exit
  const bool visuals_;
  vt::SceneObject* sparkles_ = nullptr;
  // The drawn road: the current piece's cross-sections, the stripe phase, the piers' tops.
  std::vector<RoadSection> sections_;
  int rows_ = 0, roadLooks_ = 0;
  float sincePier_ = kPierSpacing * 0.5f;
  vt::Vec3 chordFrom_ = kTrackStart;  // where the fail trigger under the next chord starts
  std::vector<PierSpot> piers_;
  float lowestRoad_ = kTrackStart.y;
  // Shapes every copy of a prop shares.
  struct {
    std::shared_ptr<const vt::Mesh> coin, bigCoin, gift, star, obstacle, chevron;
  } meshes_;
};

}  // namespace

vt::SceneObject& buildTrack(vt::Engine& engine, const TrackDef& def) { return Builder(engine, def).build(); }

vt::Prefab trackPrefab(TrackDef def) {
  return [def = std::move(def)](vt::Engine& e) -> vt::SceneObject& { return buildTrack(e, def); };
}

}  // namespace game::track
