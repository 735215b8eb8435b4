// The engine's frame loop, lifecycle bookkeeping, finding by name and scene loading.
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace sl {
namespace {
Engine* g_current = nullptr;
// Upper limit on physics steps in one frame. Once 2000 have run and another is still due, step()
// throws away the gathered time, so a huge frame cannot leave a backlog for later frames.
constexpr int kMaxStepsPerFrame = 2000;
}  // namespace

Engine::Engine() : Engine(Config{}) {}

Engine::Engine(Config config) : config_(config), random_(config.seed) {
  if (g_current) log::error("a second engine was created while one exists; the newest one is current");
  g_current = this;
}

// The scene is torn down first, then the subsystems go, and g_current is cleared last, so
// Engine::current() still works inside their destructors. The comparison keeps an older engine
// from clearing a newer one's registration.
Engine::~Engine() {
  shutdown();
  subsystems_.clear();
  if (g_current == this) g_current = nullptr;
}

// Needs a living engine: the pointer is dereferenced unchecked, so test exists() first when
// unsure.
Engine& Engine::current() { return *g_current; }
bool Engine::exists() { return g_current != nullptr; }

// Runs once. A host may call it early, and the destructor's later call then returns at the flag.
void Engine::shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  for (Subsystem* s : subsystemSnapshot()) s->applicationQuitting(*this);
  // Tear the scene down while the subsystems still exist, so components can unregister.
  while (!roots_.empty()) {
    Object* o = roots_.back().get();
    teardown(o);
    roots_.pop_back();
  }
  scheduler_.clear();
}

void Engine::setApplicationPaused(bool paused) {
  if (appPaused_ == paused) return;
  appPaused_ = paused;
  for (Subsystem* s : subsystemSnapshot()) s->applicationPaused(*this, paused);
}

void Engine::openUrl(const std::string& url) {
  if (openUrlHandler)
    openUrlHandler(url);
  else
    log::info("open address: ", url);
}

// ---- frame loop

void Engine::step(float unscaledSeconds) {
  const float unscaled = unscaledSeconds < 0 ? config_.frameTime : unscaledSeconds;
  time_.unscaledDeltaTime_ = unscaled;
  time_.unscaledTime_ += unscaled;
  // The cap applies to game time alone. With a cap of 0.1 and a time scale of 0.5, a 0.4 s frame
  // adds 0.4 to unscaled time but 0.05 to game time.
  const double scaled = std::min(unscaled, time_.maximumDeltaTime_) * time_.timeScale_;
  time_.time_ += scaled;
  ++time_.frameCount_;

  for (Subsystem* s : subsystemSnapshot()) s->beginFrame(*this);
  runStarts();

  time_.fixedAccumulator_ += scaled;
  int steps = 0;
  // What is left over carries into the next frame: with a 0.02 step, 0.05 gathered runs two steps
  // and keeps 0.01. The small tolerance lets a step run when rounding leaves the sum a hair short.
  while (time_.fixedAccumulator_ + 1e-9 >= time_.fixedDeltaTime_) {
    if (++steps > kMaxStepsPerFrame) {
      time_.fixedAccumulator_ = 0;
      break;
    }
    time_.fixedAccumulator_ -= time_.fixedDeltaTime_;
    time_.inFixedStep_ = true;
    runHook(Hook::FixedUpdate);
    for (Subsystem* s : subsystemSnapshot()) s->fixedStep(*this, time_.fixedDeltaTime_);
    time_.inFixedStep_ = false;
    ++time_.fixedStepCount_;
  }

  runStarts();
  runHook(Hook::Update);
  scheduler_.runDueOperations();
  scheduler_.runRoutines();
  for (Subsystem* s : subsystemSnapshot()) s->afterUpdate(*this);
  runHook(Hook::LateUpdate);
  for (Subsystem* s : subsystemSnapshot()) s->afterLateUpdate(*this);

  // Destroys come before the load, so objects destroyed this frame are gone before the old scene
  // is torn down. The new scene's objects wake during the load, but their start() waits for the
  // next frame.
  finishDestroys();
  if (const int index = scenes_.takeDueLoad(); index >= 0) performSceneLoad(index);
  for (Subsystem* s : subsystemSnapshot()) s->endFrame(*this);
}

void Engine::runFrames(int frames) {
  for (int i = 0; i < frames && !quitRequested_; ++i) step();
}

void Engine::runSeconds(double seconds) {
  const double end = time_.unscaledTime_ + seconds - 1e-9;
  while (time_.unscaledTime_ < end && !quitRequested_) step();
}

// The condition is tested before each frame and once more after the last, so one that already
// holds costs no frame, and a budget of 0 still tests it once.
bool Engine::runUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    if (quitRequested_) return false;
    step();
  }
  return condition();
}

// ---- hooks

void Engine::addToHooks(Component* c) {
  for (int k = 0; k < kHookCount; ++k) {
    // The index test prevents a second entry for a component already listed. A cleared bit keeps a
    // component off a list whose hook it was found not to override, even after it is enabled
    // again.
    if ((c->hooks_ & Component::wants(static_cast<Hook>(k))) && c->listIndex_[k] < 0) {
      c->listIndex_[k] = static_cast<int>(hooks_[k].items.size());
      hooks_[k].items.push_back(c);
    }
  }
}

void Engine::removeFromHooks(Component* c) {
  for (int k = 0; k < kHookCount; ++k) {
    const int i = c->listIndex_[k];
    if (i >= 0) {
      // The slot is emptied, not erased, because runHook may be walking this list by index. Other
      // components' stored positions stay right until compact() closes the holes.
      hooks_[k].items[static_cast<size_t>(i)] = nullptr;
      ++hooks_[k].holes;
      c->listIndex_[k] = -1;
    }
  }
}

// Closes the gaps in order and updates the stored positions: [A, null, B] becomes [A, B], and B's
// index goes from 2 to 1.
void Engine::compact(Hook which) {
  const int k = static_cast<int>(which);
  HookList& list = hooks_[k];
  if (list.holes == 0) return;
  size_t w = 0;
  for (size_t r = 0; r < list.items.size(); ++r) {
    Component* c = list.items[r];
    if (!c) continue;
    c->listIndex_[k] = static_cast<int>(w);
    list.items[w++] = c;
  }
  list.items.resize(w);
  list.holes = 0;
}

void Engine::runHook(Hook which) {
  const int k = static_cast<int>(which);
  HookList& list = hooks_[k];
  // The count is taken once, so components added during the pass wait for the next one. Access is
  // by index because an addition can reallocate the vector.
  const size_t n = list.items.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list.items[i];
    if (!c) continue;
    switch (which) {
      case Hook::Update:
        c->update();
        break;
      case Hook::FixedUpdate:
        c->fixedUpdate();
        break;
      case Hook::LateUpdate:
        c->lateUpdate();
        break;
    }
    // The base hook clears its bit: that component does not override it, so drop it.
    if (!(c->hooks_ & Component::wants(which)) && list.items[i] == c) {
      // Reached only if the slot still holds the component. One that was removed during its own
      // hook has already been nulled and counted as a hole.
      list.items[i] = nullptr;
      ++list.holes;
      c->listIndex_[k] = -1;
    }
  }
  compact(which);
}

// Swapping the queue out lets start() enable further components without disturbing the batch being
// walked; the outer loop then starts those too.
void Engine::runStarts() {
  while (!pendingStarts_.empty()) {
    std::vector<Ref<Component>> batch;
    batch.swap(pendingStarts_);
    for (auto& ref : batch) {
      Component* c = ref.get();
      // A component switched off and on before its start is queued twice, so started_ stops a
      // second call. One that is off now is dropped here and queued again by activateComponent.
      if (!c || c->started_ || !c->enabledNow_) continue;
      c->started_ = true;
      c->start();
      if (c->enabledNow_) addToHooks(c);
    }
  }
}

// ---- lifecycle

void Engine::wake(Object* o) {
  // The size is read again on each pass because awake() or onEnable() may add components. Either
  // may also deactivate the object, which ends the loop and leaves the rest for the next
  // activation.
  for (size_t i = 0; i < o->components_.size(); ++i) {
    if (!o->activeInHierarchy_) return;
    Component* c = o->components_[i].get();
    if (c->destroyed_) continue;
    // A disabled component still gets awake(); being enabled matters only for onEnable() below.
    if (!c->awoken_) {
      c->awoken_ = true;
      c->live_ = true;
      c->awake();
    }
    if (c->enabled_ && !c->enabledNow_ && o->activeInHierarchy_ && !c->destroyed_) activateComponent(c);
  }
}

void Engine::activateComponent(Component* c) {
  // Set before the hook, so that if onEnable() deactivates the object, objectActivationChanged
  // sees this component as on and pairs the call with onDisable().
  c->enabledNow_ = true;
  c->onEnable();
  if (!c->enabledNow_) return;  // onEnable switched it off again
  // A component that has not started stays off the hook lists until runStarts has called start(),
  // so update() cannot come first.
  if (!c->started_)
    pendingStarts_.push_back(c);
  else
    addToHooks(c);
}

void Engine::deactivateComponent(Component* c) {
  // Cleared before onDisable() runs, so a deactivation of the object from inside that hook does
  // not call it twice.
  c->enabledNow_ = false;
  removeFromHooks(c);
  scheduler_.cancel(c, {}, true);
  scheduler_.stopRoutines(c);
  c->onDisable();
}

// An object still under construction is not live: its tags are updated, but its hooks wait for
// endConstruction.
void Engine::objectActivationChanged(Object* o, bool active) {
  if (active) {
    tags_.add(o);
    if (o->live_) wake(o);
  } else {
    tags_.remove(o);
    if (!o->live_) return;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->enabledNow_) deactivateComponent(c);
    }
  }
}

void Engine::endConstruction() {
  // Only the outermost construction goes on; an inner one ending takes the depth from 2 to 1 and
  // returns.
  if (--constructionDepth_ > 0) return;
  while (!constructed_.empty()) {
    std::vector<Ref<Object>> batch;
    batch.swap(constructed_);
    // The whole batch is made live before any of it wakes, so an awake() that activates another
    // object of the batch can wake it at once. The second loop then passes over what has already
    // run.
    for (auto& r : batch)
      if (Object* o = r.get()) o->live_ = true;
    for (auto& r : batch)
      if (Object* o = r.get(); o && o->activeInHierarchy_) wake(o);
  }
}

// ---- objects

Object* Engine::createObject(std::string name, Object* parent) {
  std::unique_ptr<Object> obj(new Object(*this, std::move(name)));
  Object* raw = obj.get();
  if (parent) {
    raw->parent_ = parent;
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(obj));
  } else {
    roots_.push_back(std::move(obj));
  }
  if (constructionDepth_ > 0)
    constructed_.push_back(raw);
  else
    raw->live_ = true;
  return raw;
}

Object* Engine::instantiate(const Template& t) {
  if (!t.build) {
    log::error("instantiate: the template '", t.name, "' has no builder");
    return nullptr;
  }
  Construction c(*this);
  return t.build(*this);
}

Object* Engine::instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation, Object* parent) {
  // The clone's components wake only after it is placed.
  Construction c(*this);
  // The inner call opens its own construction, but this one holds the depth above zero when that
  // ends, so nothing wakes yet.
  Object* root = instantiate(t);
  if (!root) return nullptr;
  if (parent) root->setParent(parent, false);
  root->setPositionAndRotation(position, rotation);
  return root;
}

void Engine::destroy(Object* o, float delay) {
  if (!o) return;
  if (delay > 0) {
    // The object is not marked pending, so an immediate destroy can still overtake this one; the
    // reference then reads empty and the late request does nothing. The due time is game time, so
    // it stands still at time scale 0.
    delayedDestroys_.push_back({o, time_.time_ + delay});
    return;
  }
  if (o->destroyPending_) return;
  o->destroyPending_ = true;
  pendingDestroys_.push_back(o);
}

void Engine::destroy(Component* c) {
  if (!c || c->destroyed_) return;
  // Repeated requests may queue a component twice; finishDestroys skips the second because the
  // reference is empty by then.
  pendingComponentDestroys_.push_back(c);
}

void Engine::dontDestroyOnLoad(Object* o) {
  if (!o) return;
  if (o->parent_) {
    log::warning("dontDestroyOnLoad: '", o->name_, "' is not a root object; its root is kept instead");
    o = o->root();
  }
  o->persistent_ = true;
}

void Engine::finishDestroys() {
  if (!delayedDestroys_.empty()) {
    const double now = time_.time_;
    // Moves due entries to the tail in request order. At time 5, due times 4, 7, 5 leave 7 waiting
    // and make 4, 5 ready. These then join the pending list that is drained below.
    auto due = std::stable_partition(delayedDestroys_.begin(), delayedDestroys_.end(),
                                     [now](const DelayedDestroy& d) { return d.due > now; });
    std::vector<DelayedDestroy> ready(std::make_move_iterator(due), std::make_move_iterator(delayedDestroys_.end()));
    delayedDestroys_.erase(due, delayedDestroys_.end());
    for (auto& d : ready) destroy(d.object.get());
  }
  // Repeats until empty, since onDisable() and onDestroy() may request more destroys.
  while (!pendingComponentDestroys_.empty()) {
    std::vector<Ref<Component>> batch;
    batch.swap(pendingComponentDestroys_);
    for (auto& r : batch) {
      Component* c = r.get();
      if (!c || c->destroyed_) continue;
      c->destroyed_ = true;
      if (c->enabledNow_) deactivateComponent(c);
      if (c->awoken_) c->onDestroy();
      auto& list = c->object_->components_;
      auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
      if (it != list.end()) list.erase(it);
    }
  }
  while (!pendingDestroys_.empty()) {
    std::vector<Ref<Object>> batch;
    batch.swap(pendingDestroys_);
    for (auto& r : batch)
      if (Object* o = r.get()) destroyNow(o);
  }
}

// Calls hooks without freeing anything; the caller erases the owning pointer afterwards. An
// object's onDisable() comes first, then its children's whole teardown, then its own onDestroy(),
// so a parent can still reach its children there.
void Engine::teardown(Object* o) {
  o->destroyPending_ = true;
  if (o->activeInHierarchy_) {
    o->activeInHierarchy_ = false;
    tags_.remove(o);
    if (o->live_)
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (c->enabledNow_) deactivateComponent(c);
      }
  }
  for (size_t i = 0; i < o->children_.size(); ++i) teardown(o->children_[i].get());
  for (size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    if (c->destroyed_) continue;
    c->destroyed_ = true;
    if (c->awoken_) c->onDestroy();
  }
}

void Engine::destroyNow(Object* o) {
  teardown(o);
  auto& list = o->parent_ ? o->parent_->children_ : roots_;
  auto it = std::find_if(list.begin(), list.end(), [o](const auto& p) { return p.get() == o; });
  if (it != list.end()) list.erase(it);
}

// ---- finding by name

namespace {
Object* findActiveByName(const Object* o, std::string_view name) {
  for (const auto& c : o->children()) {
    if (!c->activeInHierarchy()) continue;
    if (c->name() == name) return c.get();
    if (Object* d = findActiveByName(c.get(), name)) return d;
  }
  return nullptr;
}
}  // namespace

// A match deep under an earlier root wins over a later root of the same name. An object queued for
// destruction is still found until the end of the frame.
Object* Engine::find(std::string_view name) const {
  for (const auto& r : roots_) {
    if (!r->activeInHierarchy()) continue;
    if (r->name() == name) return r.get();
    if (Object* d = findActiveByName(r.get(), name)) return d;
  }
  return nullptr;
}

// ---- scenes

void Engine::loadSceneNow(int index) {
  if (!scenes_.contains(index)) {
    log::error("loadSceneNow: there is no scene with build index ", index);
    return;
  }
  // Drops any queued load, so the next frame does not replace the scene loaded here.
  scenes_.dropPendingLoad();
  finishDestroys();
  performSceneLoad(index);
}

void Engine::performSceneLoad(int index) {
  for (Subsystem* s : subsystemSnapshot()) s->sceneUnloading(*this);
  // The index advances only past persistent roots; after an erase the next root has moved into the
  // same place.
  for (size_t i = 0; i < roots_.size();) {
    Object* o = roots_[i].get();
    if (o->persistent_) {
      ++i;
      continue;
    }
    teardown(o);
    roots_.erase(roots_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Forgets timed destroys whose targets went with the old scene; those of persistent objects keep
  // their due time.
  delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                        [](const DelayedDestroy& d) { return !d.object; }),
                         delayedDestroys_.end());
  scenes_.loaded(index);
  {
    // The block ends the construction, waking the new objects before the subsystems hear
    // sceneLoaded.
    Construction c(*this);
    scenes_.builder(index)(*this);
  }
  for (Subsystem* s : subsystemSnapshot()) s->sceneLoaded(*this);
}

}  // namespace sl
