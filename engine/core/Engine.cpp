// The engine's frame loop, lifecycle bookkeeping, scheduling, finding and scene loading.
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace sl {
namespace {
Engine* g_current = nullptr;
constexpr int kMaxStepsPerFrame = 2000;
}  // namespace

Engine::Engine() : Engine(Config{}) {}

Engine::Engine(Config config) : config_(config), random_(config.seed) {
  if (g_current) log::error("a second engine was created while one exists; the newest one is current");
  g_current = this;
  tagNames_.push_back("Untagged");
  tagIds_["Untagged"] = 0;
  tagIndex_.emplace_back();
}

Engine::~Engine() {
  shutdown();
  subsystems_.clear();
  if (g_current == this) g_current = nullptr;
}

Engine& Engine::current() { return *g_current; }
bool Engine::exists() { return g_current != nullptr; }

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
  routines_.clear();
  invocations_.clear();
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
  const double scaled = std::min(unscaled, time_.maximumDeltaTime_) * time_.timeScale_;
  time_.time_ += scaled;
  ++time_.frameCount_;

  for (Subsystem* s : subsystemSnapshot()) s->beginFrame(*this);
  runStarts();

  time_.fixedAccumulator_ += scaled;
  int steps = 0;
  while (time_.fixedAccumulator_ + 1e-9 >= time_.fixedDeltaTime_) {
    if (++steps > kMaxStepsPerFrame) {
      time_.fixedAccumulator_ = 0;
      break;
    }
    time_.fixedAccumulator_ -= time_.fixedDeltaTime_;
    time_.inFixedStep_ = true;
    runHook(1);
    for (Subsystem* s : subsystemSnapshot()) s->fixedStep(*this, time_.fixedDeltaTime_);
    time_.inFixedStep_ = false;
    ++time_.fixedStepCount_;
  }

  runStarts();
  runHook(0);
  runInvocations();
  runRoutines();
  for (Subsystem* s : subsystemSnapshot()) s->afterUpdate(*this);
  runHook(2);
  for (Subsystem* s : subsystemSnapshot()) s->afterLateUpdate(*this);

  finishDestroys();
  if (pendingScene_ >= 0) {
    if (pendingSceneDelay_ > 0) {
      --pendingSceneDelay_;
    } else {
      const int index = pendingScene_;
      pendingScene_ = -1;
      performSceneLoad(index);
    }
  }
  for (Subsystem* s : subsystemSnapshot()) s->endFrame(*this);
}

void Engine::runFrames(int frames) {
  for (int i = 0; i < frames && !quitRequested_; ++i) step();
}

void Engine::runSeconds(double seconds) {
  const double end = time_.unscaledTime_ + seconds - 1e-9;
  while (time_.unscaledTime_ < end && !quitRequested_) step();
}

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
  static constexpr unsigned bits[3] = {Component::WantsUpdate, Component::WantsFixedUpdate,
                                       Component::WantsLateUpdate};
  for (int k = 0; k < 3; ++k) {
    if ((c->hooks_ & bits[k]) && c->listIndex_[k] < 0) {
      c->listIndex_[k] = static_cast<int>(hooks_[k].items.size());
      hooks_[k].items.push_back(c);
    }
  }
}

void Engine::removeFromHooks(Component* c) {
  for (int k = 0; k < 3; ++k) {
    const int i = c->listIndex_[k];
    if (i >= 0) {
      hooks_[k].items[static_cast<size_t>(i)] = nullptr;
      ++hooks_[k].holes;
      c->listIndex_[k] = -1;
    }
  }
}

void Engine::compact(HookList& list, int which) {
  if (list.holes == 0) return;
  size_t w = 0;
  for (size_t r = 0; r < list.items.size(); ++r) {
    Component* c = list.items[r];
    if (!c) continue;
    c->listIndex_[which] = static_cast<int>(w);
    list.items[w++] = c;
  }
  list.items.resize(w);
  list.holes = 0;
}

void Engine::runHook(int which) {
  static constexpr unsigned bits[3] = {Component::WantsUpdate, Component::WantsFixedUpdate,
                                       Component::WantsLateUpdate};
  HookList& list = hooks_[which];
  const size_t n = list.items.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list.items[i];
    if (!c) continue;
    switch (which) {
      case 0: c->update(); break;
      case 1: c->fixedUpdate(); break;
      default: c->lateUpdate(); break;
    }
    // The base hook clears its bit: that component does not override it, so drop it.
    if (!(c->hooks_ & bits[which]) && list.items[i] == c) {
      list.items[i] = nullptr;
      ++list.holes;
      c->listIndex_[which] = -1;
    }
  }
  compact(list, which);
}

void Engine::runStarts() {
  while (!pendingStarts_.empty()) {
    std::vector<Ref<Component>> batch;
    batch.swap(pendingStarts_);
    for (auto& ref : batch) {
      Component* c = ref.get();
      if (!c || c->started_ || !c->enabledNow_) continue;
      c->started_ = true;
      c->start();
      if (c->enabledNow_) addToHooks(c);
    }
  }
}

// ---- lifecycle

void Engine::wake(Object* o) {
  for (size_t i = 0; i < o->components_.size(); ++i) {
    if (!o->activeInHierarchy_) return;
    Component* c = o->components_[i].get();
    if (c->destroyed_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->live_ = true;
      c->awake();
    }
    if (c->enabled_ && !c->enabledNow_ && o->activeInHierarchy_ && !c->destroyed_) activateComponent(c);
  }
}

void Engine::activateComponent(Component* c) {
  c->enabledNow_ = true;
  c->onEnable();
  if (!c->enabledNow_) return;  // onEnable switched it off again
  if (!c->started_)
    pendingStarts_.push_back(c);
  else
    addToHooks(c);
}

void Engine::deactivateComponent(Component* c) {
  c->enabledNow_ = false;
  removeFromHooks(c);
  cancelScheduled(c, {}, true);
  stopRoutines(c);
  c->onDisable();
}

void Engine::objectActivationChanged(Object* o, bool active) {
  if (active) {
    tagIndexAdd(o);
    if (o->live_) wake(o);
  } else {
    tagIndexRemove(o);
    if (!o->live_) return;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->enabledNow_) deactivateComponent(c);
    }
  }
}

void Engine::endConstruction() {
  if (--constructionDepth_ > 0) return;
  while (!constructed_.empty()) {
    std::vector<Ref<Object>> batch;
    batch.swap(constructed_);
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

Object* Engine::instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation,
                            Object* parent) {
  // The clone's components wake only after it is placed.
  Construction c(*this);
  Object* root = instantiate(t);
  if (!root) return nullptr;
  if (parent) root->setParent(parent, false);
  root->setPositionAndRotation(position, rotation);
  return root;
}

void Engine::destroy(Object* o, float delay) {
  if (!o) return;
  if (delay > 0) {
    delayedDestroys_.push_back({o, time_.time_ + delay});
    return;
  }
  if (o->destroyPending_) return;
  o->destroyPending_ = true;
  pendingDestroys_.push_back(o);
}

void Engine::destroy(Component* c) {
  if (!c || c->destroyed_) return;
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
    auto due = std::stable_partition(delayedDestroys_.begin(), delayedDestroys_.end(),
                                     [now](const DelayedDestroy& d) { return d.due > now; });
    std::vector<DelayedDestroy> ready(std::make_move_iterator(due), std::make_move_iterator(delayedDestroys_.end()));
    delayedDestroys_.erase(due, delayedDestroys_.end());
    for (auto& d : ready) destroy(d.object.get());
  }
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

void Engine::teardown(Object* o) {
  o->destroyPending_ = true;
  if (o->activeInHierarchy_) {
    o->activeInHierarchy_ = false;
    tagIndexRemove(o);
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

// ---- tags

int Engine::tagId(std::string_view tag) {
  if (auto it = tagIds_.find(std::string(tag)); it != tagIds_.end()) return it->second;
  const int id = static_cast<int>(tagNames_.size());
  tagNames_.emplace_back(tag);
  tagIds_[std::string(tag)] = id;
  tagIndex_.emplace_back();
  return id;
}

int Engine::findTagId(std::string_view tag) const {
  auto it = tagIds_.find(std::string(tag));
  return it == tagIds_.end() ? -1 : it->second;
}

void Engine::tagIndexAdd(Object* o) {
  if (o->tagId_ == 0 || o->tagSlot_ >= 0) return;
  auto& list = tagIndex_[static_cast<size_t>(o->tagId_)];
  o->tagSlot_ = static_cast<int>(list.size());
  list.push_back(o);
}

void Engine::tagIndexRemove(Object* o) {
  if (o->tagSlot_ < 0) return;
  auto& list = tagIndex_[static_cast<size_t>(o->tagId_)];
  Object* last = list.back();
  list[static_cast<size_t>(o->tagSlot_)] = last;
  last->tagSlot_ = o->tagSlot_;
  list.pop_back();
  o->tagSlot_ = -1;
}

void Engine::objectTagChanged(Object* o, int newTag) {
  if (o->tagId_ == newTag) return;
  tagIndexRemove(o);
  o->tagId_ = newTag;
  if (o->activeInHierarchy_) tagIndexAdd(o);
}

Object* Engine::findWithTag(std::string_view tag) const {
  const int id = findTagId(tag);
  if (id <= 0 || tagIndex_[static_cast<size_t>(id)].empty()) return nullptr;
  return tagIndex_[static_cast<size_t>(id)].front();
}

std::vector<Object*> Engine::findAllWithTag(std::string_view tag) const {
  const int id = findTagId(tag);
  if (id <= 0) return {};
  return tagIndex_[static_cast<size_t>(id)];
}

int Engine::countWithTag(std::string_view tag) const {
  const int id = findTagId(tag);
  return id <= 0 ? 0 : static_cast<int>(tagIndex_[static_cast<size_t>(id)].size());
}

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

Object* Engine::find(std::string_view name) const {
  for (const auto& r : roots_) {
    if (!r->activeInHierarchy()) continue;
    if (r->name() == name) return r.get();
    if (Object* d = findActiveByName(r.get(), name)) return d;
  }
  return nullptr;
}

// ---- scenes

void Engine::addScene(std::string name, SceneBuilder builder) { scenes_.push_back({std::move(name), std::move(builder)}); }

int Engine::sceneIndex(std::string_view name) const {
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) return static_cast<int>(i);
  return -1;
}

const std::string& Engine::sceneName(int index) const {
  static const std::string none;
  return index >= 0 && index < sceneCount() ? scenes_[static_cast<size_t>(index)].name : none;
}

const std::string& Engine::activeSceneName() const { return sceneName(activeScene_); }

bool Engine::loadScene(int index) {
  if (index < 0 || index >= sceneCount()) {
    log::error("loadScene: there is no scene with build index ", index);
    return false;
  }
  pendingScene_ = index;
  pendingSceneDelay_ = 0;
  return true;
}

bool Engine::loadScene(std::string_view name) {
  const int i = sceneIndex(name);
  if (i < 0) {
    log::error("loadScene: there is no scene named '", name, "'");
    return false;
  }
  return loadScene(i);
}

bool Engine::loadSceneAsync(int index) {
  if (!loadScene(index)) return false;
  pendingSceneDelay_ = 1;
  return true;
}

bool Engine::loadSceneAsync(std::string_view name) {
  const int i = sceneIndex(name);
  if (i < 0) {
    log::error("loadSceneAsync: there is no scene named '", name, "'");
    return false;
  }
  return loadSceneAsync(i);
}

void Engine::loadSceneNow(int index) {
  if (index < 0 || index >= sceneCount()) {
    log::error("loadSceneNow: there is no scene with build index ", index);
    return;
  }
  pendingScene_ = -1;
  finishDestroys();
  performSceneLoad(index);
}

void Engine::performSceneLoad(int index) {
  for (Subsystem* s : subsystemSnapshot()) s->sceneUnloading(*this);
  for (size_t i = 0; i < roots_.size();) {
    Object* o = roots_[i].get();
    if (o->persistent_) {
      ++i;
      continue;
    }
    teardown(o);
    roots_.erase(roots_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                        [](const DelayedDestroy& d) { return !d.object; }),
                         delayedDestroys_.end());
  activeScene_ = index;
  ++sceneLoads_;
  {
    Construction c(*this);
    scenes_[static_cast<size_t>(index)].builder(*this);
  }
  for (Subsystem* s : subsystemSnapshot()) s->sceneLoaded(*this);
}

// ---- scheduling

void Engine::schedule(Component* owner, std::string name, float delay, float interval) {
  if (!owner) return;
  if (!owner->isActiveAndEnabled()) {
    log::warning("invoke '", name, "': the component is not active, so nothing was scheduled");
    return;
  }
  invocations_.push_back({owner, std::move(name), time_.time_ + std::max(0.0f, delay), interval, ++invocationOrder_});
}

void Engine::cancelScheduled(const Component* owner, std::string_view name, bool all) {
  std::erase_if(invocations_, [&](const Invocation& inv) {
    Component* c = inv.owner.get();
    return !c || (c == owner && (all || inv.name == name));
  });
}

bool Engine::isScheduled(const Component* owner, std::string_view name) const {
  for (const auto& inv : invocations_)
    if (inv.owner.get() == owner && (name.empty() || inv.name == name)) return true;
  return false;
}

void Engine::runInvocations() {
  const double now = time_.time_;
  for (;;) {
    // The earliest due invocation first; ties keep the order they were scheduled in.
    size_t best = invocations_.size();
    for (size_t i = 0; i < invocations_.size(); ++i) {
      const Invocation& inv = invocations_[i];
      if (inv.due > now || !inv.owner) continue;
      if (best == invocations_.size() || inv.due < invocations_[best].due ||
          (inv.due == invocations_[best].due && inv.order < invocations_[best].order))
        best = i;
    }
    if (best == invocations_.size()) break;
    Ref<Component> owner = invocations_[best].owner;
    std::string name = invocations_[best].name;
    if (invocations_[best].interval > 0) {
      invocations_[best].due += invocations_[best].interval;
      invocations_[best].order = ++invocationOrder_;
    } else {
      invocations_.erase(invocations_.begin() + static_cast<std::ptrdiff_t>(best));
    }
    if (Component* c = owner.get(); c && c->isActiveAndEnabled()) {
      if (!c->callOperation(name))
        log::warning("invoke: '", c->object().name(), "' (", c->typeName(), ") has no operation named '", name, "'");
    }
  }
  std::erase_if(invocations_, [](const Invocation& inv) { return !inv.owner; });
}

void Engine::startRoutine(Component* owner, Routine routine) {
  if (!owner || !routine.valid()) return;
  if (!owner->isActiveAndEnabled()) {
    log::warning("startRoutine: the component on '", owner->object().name(), "' is not active, so the routine did not start");
    return;
  }
  auto r = std::make_unique<RunningRoutine>();
  r->owner = owner;
  r->routine = std::move(routine);
  RunningRoutine* raw = r.get();
  routines_.push_back(std::move(r));
  resumeRoutine(*raw);
}

void Engine::resumeRoutine(RunningRoutine& r) {
  r.running = true;
  r.resumedFrame = time_.frameCount_;
  r.routine.handle().resume();
  r.running = false;
  if (r.routine.done()) return;
  auto& p = r.routine.handle().promise();
  if (p.deadlinePending) {
    p.deadlinePending = false;
    p.deadline = (p.kind == WaitKind::RealSeconds ? time_.unscaledTime_ : time_.time_) + p.seconds;
  }
}

void Engine::stopRoutines(const Component* owner) {
  for (auto& r : routines_)
    if (r->owner.get() == owner) r->cancelled = true;
}

void Engine::runRoutines() {
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RunningRoutine& r = *routines_[i];
    Component* c = r.owner.get();
    if (r.cancelled || !c || !c->isActiveAndEnabled() || r.routine.done()) continue;
    if (r.resumedFrame == time_.frameCount_) continue;  // started or resumed this very frame
    const auto& p = r.routine.handle().promise();
    bool ready = false;
    switch (p.kind) {
      case WaitKind::NextFrame: ready = true; break;
      case WaitKind::GameSeconds: ready = time_.time_ + 1e-9 >= p.deadline; break;
      case WaitKind::RealSeconds: ready = time_.unscaledTime_ + 1e-9 >= p.deadline; break;
      case WaitKind::Until: ready = !p.until || p.until(); break;
    }
    if (ready) resumeRoutine(r);
  }
  std::erase_if(routines_, [](const std::unique_ptr<RunningRoutine>& r) {
    return !r->running && (r->cancelled || !r->owner || r->routine.done());
  });
}

}  // namespace sl
