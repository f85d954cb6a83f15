#include "engine/scene/engine.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <typeindex>

namespace vt {

namespace {
// The live engines, oldest first: the newest is current, and when it goes the one before it is
// current again. Engines live on the main thread.
std::vector<Engine*>& liveEngines() {
  static std::vector<Engine*> engines;
  return engines;
}
}  // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
  liveEngines().push_back(this);
  Log::pushCurrent(&log_);
  log_.setEcho(config_.echoLog);
  app_.setLaunchBrowser(config_.launchBrowser);
  if (!config_.dataDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(config_.dataDir, ec);
    if (ec) logLine("data folder " + config_.dataDir + " could not be created: " + ec.message());
    log_.openFile(config_.dataDir + "/vantrova.log");
    prefs_.open(config_.dataDir + "/prefs.db");
  }
}

Engine::~Engine() {
  // The progress is written and the data folder's lock released before anything is taken down:
  // a worker that takes long to stop (a download, a decode) must never keep another start of
  // the game from saving.
  prefs_.close();
  // Behaviours see onDisable and onDestroy for everything that is still alive, roots last-first.
  for (size_t i = roots_.size(); i-- > 0;)
    if (!roots_[i]->pendingDestroy()) destroy(*roots_[i]);
  flushDestroyed();
  auto& engines = liveEngines();
  engines.erase(std::remove(engines.begin(), engines.end(), this), engines.end());
  Log::popCurrent(&log_);
}

Engine* Engine::current() { return liveEngines().empty() ? nullptr : liveEngines().back(); }

// ---- Objects and behaviours ----------------------------------------------------------------

std::vector<std::unique_ptr<SceneObject>>& Engine::siblingsOf(SceneObject* parent) {
  return parent ? parent->children_ : roots_;
}

SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
  auto obj = std::make_unique<SceneObject>(*this, std::move(name), nextId_++);
  SceneObject& ref = *obj;
  ref.parent_ = parent;
  ref.scene_ = parent ? parent->scene_ : scenes_.activeHandle();
  siblingsOf(parent).push_back(std::move(obj));
  registerObject(ref);
  if (buildDepth_ > 0) {
    builtObjects_.push_back(&ref);
  } else {
    ref.born_ = true;
    ref.refreshActive(parent ? parent->activeInHierarchy_ : true);
  }
  return ref;
}

void Engine::registerObject(SceneObject& o) { objects_[o.id_] = &o; }

void Engine::onAttached(Behaviour& b) {
  b.id_ = nextId_++;
  behaviours_[b.id_] = &b;
  const ClassInfo& info = b.info();
  index_.attached(b);
  if (info.tracksTransform) b.object_->tracksTransform_ = true;
  if (info.hasFocus) focusListeners_.push_back(&b);
  if (buildDepth_ > 0) {
    builtBehaviours_.push_back(&b);
    if (info.hasOnBuilt) builtHooks_.push_back(&b);
  } else {
    // Outside a build, a behaviour is built the moment it is attached.
    if (info.hasOnBuilt) b.onBuilt();
    if (!b.destroyed_ && b.object_->activeInHierarchy_) activateBehaviour(b);
  }
}

void Engine::activateBehaviour(Behaviour& b) {
  if (b.destroyed_) return;
  if (!b.awoken_) {
    b.awoken_ = true;
    b.awake();
    if (b.destroyed_ || !b.object_->activeInHierarchy_) return;
  }
  if (b.enabled_ && !b.enabledCalled_) {
    b.enabledCalled_ = true;
    index_.wentLive(b);
    b.onEnable();
    if (!b.started_ &&
        std::find(pendingStart_.begin(), pendingStart_.end(), &b) == pendingStart_.end())
      pendingStart_.push_back(&b);
  }
}

void Engine::deactivateBehaviour(Behaviour& b) {
  if (!b.enabledCalled_) return;
  b.enabledCalled_ = false;
  index_.wentDead(b);
  b.onDisable();
}

void Engine::objectWentLive(SceneObject& o) {
  for (size_t i = 0; i < o.components_.size(); ++i) {
    if (!o.activeInHierarchy_) return;  // a callback deactivated it again
    activateBehaviour(*o.components_[i]);
  }
}

void Engine::objectWentDead(SceneObject& o) {
  for (size_t i = 0; i < o.components_.size(); ++i) deactivateBehaviour(*o.components_[i]);
  scheduler_.stopForObject(o.id_);
}

void Engine::closeBuild() {
  // Still inside the build, so what the hooks make waits and wakes with the rest; a hook may
  // add behaviours with hooks of their own, which run after it.
  if (buildDepth_ == 1) {
    for (size_t i = 0; i < builtHooks_.size(); ++i)
      if (!builtHooks_[i]->destroyed_) builtHooks_[i]->onBuilt();
    builtHooks_.clear();
  }
  if (--buildDepth_ > 0) return;
  std::vector<SceneObject*> objs;
  std::vector<Behaviour*> behs;
  objs.swap(builtObjects_);
  behs.swap(builtBehaviours_);
  // First settle who is live, without callbacks: parents were created before their children.
  for (SceneObject* o : objs) {
    if (o->born_ || o->pendingDestroy_) continue;
    o->forEachDescendant([](SceneObject& d) {
      d.born_ = true;
      d.activeInHierarchy_ = d.activeSelf_ && !d.pendingDestroy_ &&
                             (!d.parent_ || d.parent_->activeInHierarchy_);
    });
  }
  // Then wake the behaviours in the order they were added.
  for (Behaviour* b : behs)
    if (!b->destroyed_ && b->object_->activeInHierarchy_) activateBehaviour(*b);
}

void Engine::destroy(SceneObject& object) {
  if (object.pendingDestroy_) return;
  bool wasLive = object.activeInHierarchy_;
  object.pendingDestroy_ = true;
  if (wasLive) {
    object.activeInHierarchy_ = false;
    objectWentDead(object);
  }
  scheduler_.stopForObject(object.id_);
  for (size_t i = 0; i < object.children_.size(); ++i) destroy(*object.children_[i]);
  for (size_t i = 0; i < object.components_.size(); ++i) destroyBehaviour(*object.components_[i]);
  for (EngineSystem* s : systems_) s->objectDestroyed(*this, object);
  objects_.erase(object.id_);
  listsDirty_ = true;  // freed at the end of the frame, so no caller is left holding freed memory
}

void Engine::destroyBehaviour(Behaviour& b) {
  if (b.destroyed_) return;
  deactivateBehaviour(b);
  b.destroyed_ = true;
  index_.destroyed(b);
  if (b.awoken_) b.onDestroy();
  scheduler_.cancel(b.id_);
  scheduler_.stopForBehaviour(b.id_);
  behaviours_.erase(b.id_);
  listsDirty_ = true;
}

void Engine::dontDestroyOnLoad(SceneObject& object) {
  SceneObject* r = &object;
  while (r->parent_) r = r->parent_;
  r->dontDestroyOnLoad_ = true;
}

void Engine::flushDestroyed() {
  index_.compact();  // before anything destroyed is freed: the lists may still point at it
  if (!listsDirty_) return;
  listsDirty_ = false;
  auto dead = [](Behaviour* b) { return b->destroyed_; };
  std::erase_if(updaters_, dead);
  std::erase_if(lateUpdaters_, dead);
  std::erase_if(focusListeners_, dead);
  std::erase_if(pendingStart_, dead);
  // Detach destroyed subtrees first and free them once nothing refers to them any more.
  std::vector<std::unique_ptr<SceneObject>> freed;
  std::function<void(std::vector<std::unique_ptr<SceneObject>>&)> sweep =
      [&](std::vector<std::unique_ptr<SceneObject>>& list) {
        for (auto& o : list) {
          if (o->pendingDestroy_) {
            freed.push_back(std::move(o));
          } else {
            std::vector<std::unique_ptr<Behaviour>>& comps = o->components_;
            for (auto& c : comps)
              if (c->destroyed_) behaviourGraveyard_.push_back(std::move(c));
            std::erase_if(comps, [](auto& c) { return !c; });
            sweep(o->children_);
          }
        }
        std::erase_if(list, [](auto& o) { return !o; });
      };
  sweep(roots_);
  behaviourGraveyard_.clear();
  freed.clear();
}

// ---- Look-ups --------------------------------------------------------------------------------

size_t Engine::serviceSlot(const std::type_info& type) {
  static std::mutex mutex;
  static std::unordered_map<std::type_index, size_t> slots;
  std::lock_guard lock(mutex);
  return slots.try_emplace(std::type_index(type), slots.size()).first->second;
}

SceneObject* Engine::objectById(uint64_t id) const {
  auto it = objects_.find(id);
  return it == objects_.end() ? nullptr : it->second;
}

Behaviour* Engine::behaviourById(uint64_t id) const {
  auto it = behaviours_.find(id);
  return it == behaviours_.end() ? nullptr : it->second;
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
  SceneObject* found = nullptr;
  forEachObject([&](SceneObject& o) {
    if (!found && o.activeInHierarchy() && o.tag_ == tag) found = &o;
  });
  return found;
}

std::vector<SceneObject*> Engine::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  forEachObject([&](SceneObject& o) {
    if (o.activeInHierarchy() && o.tag_ == tag) out.push_back(&o);
  });
  return out;
}

SceneObject* Engine::find(std::string_view nameOrPath, bool includeInactive) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    SceneObject* o = resolve(nameOrPath);
    return o && (includeInactive || o->activeInHierarchy()) ? o : nullptr;
  }
  SceneObject* found = nullptr;
  forEachObject([&](SceneObject& o) {
    if (!found && o.name_ == nameOrPath && (includeInactive || o.activeInHierarchy())) found = &o;
  });
  return found;
}

SceneObject* Engine::resolve(std::string_view nameOrPath, bool* ambiguous) const {
  if (ambiguous) *ambiguous = false;
  size_t slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    std::string_view root = nameOrPath.substr(0, slash);
    std::string_view rest = nameOrPath.substr(slash + 1);
    for (const auto& r : roots_)
      if (!r->pendingDestroy_ && r->name_ == root)
        if (SceneObject* o = r->findByPath(rest)) return o;
    // Not from a root: the first segment may be a unique name deeper in the tree.
    bool amb = false;
    SceneObject* head = resolve(root, &amb);
    if (head && !amb) return head->findByPath(rest);
    if (ambiguous) *ambiguous = amb;
    return nullptr;
  }
  SceneObject* found = nullptr;
  int hits = 0;
  forEachObject([&](SceneObject& o) {
    if (o.name_ == nameOrPath) {
      if (!found) found = &o;
      ++hits;
    }
  });
  if (hits > 1) {
    if (ambiguous) *ambiguous = true;
    return nullptr;
  }
  return found;
}

Behaviour* Engine::findBehaviour(std::string_view className, bool activeOnly) const {
  Behaviour* found = nullptr;
  forEachObject([&](SceneObject& o) {
    if (found) return;
    for (const auto& c : o.components_)
      if (!c->destroyed_ && c->info().name == className && (!activeOnly || c->isActiveAndEnabled())) {
        found = c.get();
        return;
      }
  });
  return found;
}

// ---- Frame -----------------------------------------------------------------------------------

void Engine::addSystem(EngineSystem* system) {
  if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Engine::removeSystem(EngineSystem* system) { std::erase(systems_, system); }

// The frame steps go over the started behaviours only, in creation order (ids grow with it):
// a level holds hundreds of behaviours on pages and pieces that never showed, and a look at
// each of those every frame was most of what the loop cost.
void Engine::joinInCreationOrder(std::vector<Behaviour*>& list, Behaviour* b) {
  auto later = std::upper_bound(list.begin(), list.end(), b->id_,
                                [](uint64_t id, const Behaviour* o) { return id < o->id_; });
  list.insert(later, b);
}

void Engine::runStarts() {
  std::vector<Behaviour*> now;
  now.swap(pendingStart_);
  for (Behaviour* b : now) {
    if (b->destroyed_ || b->started_) continue;
    if (!b->isActiveAndEnabled()) continue;  // it queues again when it is next enabled
    b->started_ = true;
    const ClassInfo& info = b->info();
    if (info.hasUpdate) joinInCreationOrder(updaters_, b);
    if (info.hasLateUpdate) joinInCreationOrder(lateUpdaters_, b);
    b->start();
  }
}

void Engine::frame(double realSeconds) {
  inFrame_ = true;
  const int ticks = time_.beginFrame(realSeconds);

  input_.applyQueued(time_.frameCount());
  for (EngineSystem* s : systems_) s->input(*this);
  mainThread_.drain();
  prefs_.retryPending();  // progress that could not be saved yet (a full disk, a held lock)

  scheduler_.runInvocations();
  scheduler_.runRoutines();

  runStarts();
  // Only started behaviours are in these lists, and none starts before the next frame's starts:
  // one added or enabled during a step gets its first step next frame.
  for (size_t i = 0; i < updaters_.size(); ++i) {
    Behaviour* b = updaters_[i];
    if (b->isActiveAndEnabled()) b->update();
  }

  for (int t = 0; t < ticks; ++t)
    for (EngineSystem* s : systems_) s->physicsTick(*this, Time::kPhysicsTick);
  for (EngineSystem* s : systems_) s->triggers(*this);

  for (size_t i = 0; i < lateUpdaters_.size(); ++i) {
    Behaviour* b = lateUpdaters_[i];
    if (b->isActiveAndEnabled()) b->lateUpdate();
  }

  for (EngineSystem* s : systems_) s->draw(*this);

  inFrame_ = false;
  flushDestroyed();
  scenes_.endOfFrame();
}

void Engine::runFrames(int count) {
  for (int i = 0; i < count && !app_.quitRequested(); ++i) frame(Time::kFixedFrame);
}

void Engine::advance(double seconds) {
  runFrames(static_cast<int>(std::lround(seconds / Time::kFixedFrame)));
}

void Engine::setFocus(bool focused) {
  if (app_.focused_ == focused) return;
  app_.focused_ = focused;
  const size_t n = focusListeners_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = focusListeners_[i];
    if (!b->destroyed_ && b->isActiveAndEnabled()) b->onApplicationFocus(focused);
  }
}

void Engine::destroyScene() {
  for (EngineSystem* s : systems_) s->sceneUnloading(*this);
  for (size_t i = 0; i < roots_.size(); ++i) {
    SceneObject& r = *roots_[i];
    if (!r.pendingDestroy_ && !r.dontDestroyOnLoad_) destroy(r);
  }
  flushDestroyed();
}

}  // namespace vt
