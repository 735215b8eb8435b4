// The engine: the scene, the frame loop, time and the components' lifecycle. It owns the
// scheduler (Scheduler.h), the tag index (TagIndex.h) and the scene list (SceneList.h), and
// forwards to them. The order of one frame (step) is written in Component.h.
// Only one engine exists at a time; `Engine::current()` reaches it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/SceneList.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Subsystem.h"
#include "engine/core/TagIndex.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

namespace sl {

class Engine {
 public:
  struct Config {
    float frameTime = 1.0f / 60.0f;  // the fixed frame time of headless runs
    uint64_t seed = 1;
  };
  Engine();
  explicit Engine(Config config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();
  static bool exists();

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  const Config& config() const { return config_; }
  Scheduler& scheduler() { return scheduler_; }
  const TagIndex& tags() const { return tags_; }
  SceneList& scenes() { return scenes_; }
  const SceneList& scenes() const { return scenes_; }

  // ---- the frame loop
  // Runs one frame of `unscaledSeconds` (the fixed frame time when negative).
  void step(float unscaledSeconds = -1.0f);
  void runFrames(int frames);
  // Runs frames until this many unscaled seconds have passed.
  void runSeconds(double unscaledSeconds);
  // Runs frames until the condition holds or the frame budget runs out; true when it held.
  bool runUntil(const std::function<bool()>& condition, int maxFrames = 100000);

  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // The application lost (true) or regained focus: hosts call this.
  void setApplicationPaused(bool paused);
  bool applicationPaused() const { return appPaused_; }
  // Ends the run: tells the subsystems (the preference store flushes) before teardown.
  void shutdown();
  // Where a web address goes; the host sets it. Without one, the address is logged.
  std::function<void(const std::string&)> openUrlHandler;
  void openUrl(const std::string& url);

  // ---- subsystems
  template <class T, class... Args>
  T* addSubsystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = s.get();
    auto at = subsystems_.begin();
    while (at != subsystems_.end() && (*at)->order() <= raw->order()) ++at;
    subsystems_.insert(at, std::move(s));
    return raw;
  }
  // Finds the subsystem of that type, or adds a default-constructed one.
  template <class T>
  T& subsystemOrAdd() {
    if (T* t = subsystem<T>()) return *t;
    return *addSubsystem<T>();
  }
  template <class T>
  T* subsystem() const {
    for (const auto& s : subsystems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // ---- objects
  Object* createObject(std::string name, Object* parent = nullptr);
  // Destroys at the end of this frame, or after `delaySeconds` of game time.
  void destroy(Object* object, float delaySeconds = 0.0f);
  void destroy(Component* component);
  // Keeps a root object (and its subtree) across scene loads.
  void dontDestroyOnLoad(Object* object);
  const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }

  // Batches creation: objects made inside one construction get awake/onEnable only once all
  // of them exist. Scene loads and template clones use one; nesting is allowed.
  class Construction {
   public:
    explicit Construction(Engine& e) : e_(e) { ++e_.constructionDepth_; }
    ~Construction() { e_.endConstruction(); }
    Construction(const Construction&) = delete;
    Construction& operator=(const Construction&) = delete;

   private:
    Engine& e_;
  };

  // Clones a template where its builder placed it.
  Object* instantiate(const Template& t);
  // Clones a template at a world position and orientation, optionally under a parent.
  Object* instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation = glm::quat(1, 0, 0, 0),
                      Object* parent = nullptr);

  // ---- finding
  // An active object with the tag (any one), all of them, and how many: constant time.
  Object* findWithTag(std::string_view tag) const { return tags_.first(tag); }
  std::vector<Object*> findAllWithTag(std::string_view tag) const { return tags_.all(tag); }
  int countWithTag(std::string_view tag) const { return tags_.count(tag); }
  // The first active object of that name, depth first over the roots.
  Object* find(std::string_view name) const;
  // The first active, enabled component of the type anywhere in the scene.
  template <class T>
  T* findComponent() const {
    for (const auto& r : roots_)
      for (T* c : r->getComponentsInChildren<T>(false))
        if (c->enabled()) return c;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& r : roots_)
      for (T* c : r->getComponentsInChildren<T>(includeInactive)) out.push_back(c);
    return out;
  }
  // Tags are interned: a tag's id is stable for the run.
  int tagId(std::string_view tag) { return tags_.id(tag); }
  int findTagId(std::string_view tag) const { return tags_.findId(tag); }
  const std::string& tagName(int id) const { return tags_.name(id); }

  // ---- scenes (the list itself is scenes())
  using SceneBuilder = SceneList::Builder;
  void addScene(std::string name, SceneBuilder builder) { scenes_.add(std::move(name), std::move(builder)); }
  int sceneCount() const { return scenes_.count(); }
  int sceneIndex(std::string_view name) const { return scenes_.index(name); }
  const std::string& sceneName(int index) const { return scenes_.name(index); }
  // Loads at the end of this frame. Returns false for an unknown scene.
  bool loadScene(int index) { return scenes_.load(index); }
  bool loadScene(std::string_view name) { return scenes_.load(name); }
  // Loads at the end of the next frame.
  bool loadSceneAsync(int index) { return scenes_.loadAsync(index); }
  bool loadSceneAsync(std::string_view name) { return scenes_.loadAsync(name); }
  bool sceneLoadPending() const { return scenes_.loadPending(); }
  // Loads now, outside the frame loop: for hosts and tests before the first frame.
  void loadSceneNow(int index);
  int activeSceneIndex() const { return scenes_.active(); }
  const std::string& activeSceneName() const { return scenes_.activeName(); }
  uint64_t sceneLoadCount() const { return scenes_.loadCount(); }

  // ---- scheduling (used through Component; the scheduler itself is scheduler())
  void schedule(Component* owner, std::string name, float delay, float interval) {
    scheduler_.schedule(owner, std::move(name), delay, interval);
  }
  void cancelScheduled(const Component* owner, std::string_view name, bool all) { scheduler_.cancel(owner, name, all); }
  bool isScheduled(const Component* owner, std::string_view name) const { return scheduler_.isScheduled(owner, name); }
  void startRoutine(Component* owner, Routine routine) { scheduler_.startRoutine(owner, std::move(routine)); }
  void stopRoutines(const Component* owner) { scheduler_.stopRoutines(owner); }
  size_t scheduledCount() const { return scheduler_.scheduledCount(); }
  size_t routineCount() const { return scheduler_.routineCount(); }

 private:
  friend class Object;
  friend class Component;

  struct DelayedDestroy {
    Ref<Object> object;
    double due;
  };
  struct HookList {
    std::vector<Component*> items;
    size_t holes = 0;
  };

  // The subsystems as they are now: a hook may add one (a component enabled inside a hook
  // creates its subsystem), which must not disturb the loop that is running.
  std::vector<Subsystem*> subsystemSnapshot() const {
    std::vector<Subsystem*> out;
    out.reserve(subsystems_.size());
    for (const auto& s : subsystems_) out.push_back(s.get());
    return out;
  }
  void endConstruction();
  void wake(Object* o);
  void activateComponent(Component* c);
  void deactivateComponent(Component* c);
  void objectActivationChanged(Object* o, bool active);
  void addToHooks(Component* c);
  void removeFromHooks(Component* c);
  void runHook(Hook which);
  void compact(Hook which);
  void runStarts();
  void finishDestroys();
  void destroyNow(Object* o);
  void teardown(Object* o);
  void performSceneLoad(int index);

  Config config_;
  Time time_;
  Random random_;
  std::vector<std::unique_ptr<Subsystem>> subsystems_;
  std::vector<std::unique_ptr<Object>> roots_;

  int constructionDepth_ = 0;
  std::vector<Ref<Object>> constructed_;
  std::vector<Ref<Component>> pendingStarts_;
  HookList hooks_[kHookCount];  // by Hook

  TagIndex tags_;
  Scheduler scheduler_{time_};
  SceneList scenes_;

  std::vector<Ref<Object>> pendingDestroys_;
  std::vector<Ref<Component>> pendingComponentDestroys_;
  std::vector<DelayedDestroy> delayedDestroys_;

  bool quitRequested_ = false;
  bool appPaused_ = false;
  bool shutDown_ = false;
};

}  // namespace sl
