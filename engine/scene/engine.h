#pragma once
// The engine: owns the scene objects, the clock, the scheduler, scenes, resources, preferences,
// input, the log and the app services, and runs the frame. The frame order is written down in
// docs/frame-order.md; the modules that plug into it (physics, UI, window, services) are
// EngineSystems, so headless runs are the same program with fewer systems.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/analytics/analytics.h"
#include "engine/core/app_services.h"
#include "engine/scene/component_index.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/preferences/preference_store.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scheduler.h"
#include "engine/core/time.h"
#include "engine/core/wall_clock.h"

namespace vt {

class Engine;

// A module that takes part in the frame. Every hook is optional.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void input(Engine&) {}
  virtual void physicsTick(Engine&, double /*tickSeconds*/) {}
  virtual void triggers(Engine&) {}
  virtual void draw(Engine&) {}
  // Before the objects of a scene are destroyed by a scene change.
  virtual void sceneUnloading(Engine&) {}
  virtual void objectDestroyed(Engine&, SceneObject&) {}
};

struct EngineConfig {
  std::string dataDir;       // empty: nothing is written to disk
  bool echoLog = true;       // log lines also go to stderr
  bool launchBrowser = false;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this run. Lazily created singletons of the game use it to make their object.
  static Engine* current();

  const EngineConfig& config() const { return config_; }
  Time& time() { return time_; }
  WallClock& clock() { return clock_; }  // calendar time: device clock plus a movable offset
  Scheduler& scheduler() { return scheduler_; }
  SceneManager& scenes() { return scenes_; }
  Resources& resources() { return resources_; }
  SceneFiles& sceneFiles() { return sceneFiles_; }
  PreferenceStore& prefs() { return prefs_; }
  AppServices& app() { return app_; }
  Input& input() { return input_; }
  Log& log() { return log_; }
  Analytics& analytics() { return analytics_; }
  MainThreadQueue& mainThread() { return mainThread_; }

  // Objects. New objects belong to the active scene; roots unless a parent is given.
  SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
  void destroy(SceneObject& object);
  void dontDestroyOnLoad(SceneObject& object);

  // Look-ups over the loaded scenes, in creation order. Active objects only, unless asked.
  SceneObject* findWithTag(std::string_view tag) const;
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
  SceneObject* find(std::string_view nameOrPath, bool includeInactive = false) const;
  // For scripts: a path from a root, or a name that is unique. `ambiguous` tells the two apart.
  SceneObject* resolve(std::string_view nameOrPath, bool* ambiguous = nullptr) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const;
  Behaviour* findBehaviour(std::string_view className, bool activeOnly = true) const;
  // Walks every object of the loaded scenes. For look-ups and one-off passes only: work done
  // every frame asks the live lists below instead.
  template <class F>
  void forEachObject(F&& f) const;

  // The live (active and enabled) behaviours of class T, in creation order, from the lists the
  // engine keeps as behaviours are enabled, disabled and destroyed (component_index.h).
  template <class T>
  LiveRange<T> each() const {
    return LiveRange<T>(index_.list(T::staticClassInfo().typeId));
  }

  SceneObject* objectById(uint64_t id) const;
  Behaviour* behaviourById(uint64_t id) const;
  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }

  // Engine-wide services of other modules (the physics world, the UI event system, the sound
  // player, ...), one per type, not owned. Headless runs simply have fewer of them.
  template <class T>
  T* service() const {
    static const size_t slot = serviceSlot(typeid(T));
    return slot < services_.size() ? static_cast<T*>(services_[slot]) : nullptr;
  }
  template <class T>
  void setService(T* s) {
    static const size_t slot = serviceSlot(typeid(T));
    if (slot >= services_.size()) services_.resize(slot + 1, nullptr);
    services_[slot] = s;
  }
  // Each service type's place in every engine's table, numbered the first time the type is
  // asked for: one numbering for the whole program, the window module's look-ups included (they
  // come here too), so a look-up is an index instead of hashing the type's name.
  static size_t serviceSlot(const std::type_info& type);

  // A service the engine itself keeps, for a module with no object of its own to hold it (the
  // vehicle package's current car, say): made on first use, one per engine, gone with it.
  template <class T>
  T& ownedService() {
    if (T* s = service<T>()) return *s;
    auto made = std::make_shared<T>();
    setService<T>(made.get());
    owned_.push_back(made);
    return *made;
  }

  // Systems take part in every frame in the order they were added. Not owned.
  void addSystem(EngineSystem* system);
  void removeSystem(EngineSystem* system);

  // One frame of `realSeconds`. The headless helpers below use exactly 1/60 s per frame.
  void frame(double realSeconds);
  void runFrames(int count);
  void advance(double seconds);  // as many whole fixed frames as fit (rounded)
  bool inFrame() const { return inFrame_; }

  void setFocus(bool focused);  // reported by the window or a script; told to every behaviour

  // While a build is open, new objects and behaviours wait; when the outermost one closes, the
  // behaviours with an onBuilt run it (in creation order; what they make joins the build), then
  // everything wakes up in creation order. Scene loads and template instantiation open one.
  class BuildScope {
   public:
    explicit BuildScope(Engine& e) : engine_(e) { ++engine_.buildDepth_; }
    ~BuildScope() { engine_.closeBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Engine& engine_;
  };

  // Frame statistics, for the benchmarks.
  size_t behaviourCount() const { return behaviours_.size(); }

  // Transform changes, for the one system that keeps copies of world poses (the physics): the
  // ids of the objects whose own transform changed since the last takeMoved(), each once, in the
  // order of their first change. A moved object carries its descendants with it. Recorded only
  // while followMoves is on, so nothing piles up when nobody reads them.
  void followMoves(bool on) {
    followingMoves_ = on;
    moved_.clear();
    movesTakenAt_ = transformStamps_;
  }
  void takeMoved(std::vector<uint64_t>& out) {
    out.clear();
    out.swap(moved_);
    movesTakenAt_ = transformStamps_;
  }
  // Called by every transform change with the change number of the transform's previous one;
  // returns the new change number.
  uint64_t transformChanged(uint64_t objectId, uint64_t previous, bool tracked) {
    if (followingMoves_ && previous <= movesTakenAt_) moved_.push_back(objectId);
    if (tracked) ++trackedChanges_;
    return ++transformStamps_;
  }
  // Changes to the transforms of objects whose components ask for it (ClassInfo::tracksTransform:
  // the UI's rectangles), and to the shape of the tree (a new parent), counted so that a cache
  // of layout (the UI's) can tell at a glance whether anything it depends on moved.
  uint64_t trackedTransformChanges() const { return trackedChanges_; }
  void noteTrackedChange() { ++trackedChanges_; }
  uint64_t hierarchyChanges() const { return hierarchyChanges_; }

 private:
  friend class SceneObject;
  friend class Behaviour;
  friend class SceneManager;

  void registerObject(SceneObject& o);
  void onAttached(Behaviour& b);
  void activateBehaviour(Behaviour& b);
  void deactivateBehaviour(Behaviour& b);
  void objectWentLive(SceneObject& o);
  void objectWentDead(SceneObject& o);
  void destroyBehaviour(Behaviour& b);
  void closeBuild();
  void runStarts();
  static void joinInCreationOrder(std::vector<Behaviour*>& list, Behaviour* b);
  void flushDestroyed();
  void destroyScene();
  std::vector<std::unique_ptr<SceneObject>>& siblingsOf(SceneObject* parent);

  EngineConfig config_;
  Log log_;
  Time time_;
  WallClock clock_;
  Scheduler scheduler_{*this};
  SceneManager scenes_{*this};
  Resources resources_{*this};
  SceneFiles sceneFiles_{*this};
  PreferenceStore prefs_;
  AppServices app_;
  Input input_;
  Analytics analytics_;
  MainThreadQueue mainThread_;

  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::unordered_map<uint64_t, SceneObject*> objects_;
  std::unordered_map<uint64_t, Behaviour*> behaviours_;
  std::vector<Behaviour*> updaters_, lateUpdaters_;  // started ones with a frame step, creation order
  std::vector<Behaviour*> focusListeners_;
  std::vector<Behaviour*> pendingStart_;
  std::vector<SceneObject*> builtObjects_;
  std::vector<Behaviour*> builtBehaviours_;
  std::vector<Behaviour*> builtHooks_;  // the behaviours of the open build with an onBuilt
  std::vector<std::unique_ptr<SceneObject>> graveyard_;
  std::vector<std::unique_ptr<Behaviour>> behaviourGraveyard_;
  std::vector<EngineSystem*> systems_;
  std::vector<void*> services_;  // by serviceSlot
  std::vector<std::shared_ptr<void>> owned_;
  uint64_t nextId_ = 1;
  uint64_t transformStamps_ = 0;
  uint64_t trackedChanges_ = 0;
  uint64_t hierarchyChanges_ = 0;
  ComponentIndex index_;
  uint64_t movesTakenAt_ = 0;
  std::vector<uint64_t> moved_;
  bool followingMoves_ = false;
  int buildDepth_ = 0;
  bool inFrame_ = false;
  bool listsDirty_ = false;
};

template <class F>
void Engine::forEachObject(F&& f) const {
  for (size_t i = 0; i < roots_.size(); ++i) {
    SceneObject* r = roots_[i].get();
    if (!r->pendingDestroy()) r->forEachDescendant([&](SceneObject& o) {
      if (!o.pendingDestroy()) f(o);
    });
  }
}

template <class T>
T* Engine::findObjectOfType(bool includeInactive) const {
  T* found = nullptr;
  forEachObject([&](SceneObject& o) {
    if (found || (!includeInactive && !o.activeInHierarchy())) return;
    found = o.getComponent<T>();
  });
  return found;
}

}  // namespace vt
