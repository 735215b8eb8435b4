// The base of every component, and the one place the lifecycle order is written down: a
// component's hooks, then where they and the subsystems' hooks fall in one frame.
//
// Lifecycle of a component (the engine calls these; a hook of an inactive object never runs):
//   awake()         once, when its object is first active in the hierarchy; during a scene load
//                   or a template clone, only after every object of it exists.
//   onEnable()      after awake, and each time the component or its object becomes active again.
//   start()         once, before the component's first physics step or frame.
//   fixedUpdate()   every physics step (none while the time scale is 0), before the physics
//                   simulation of that step; trigger and collision callbacks follow the simulation.
//   update()        every frame.
//   lateUpdate()    after every update and animation of the frame.
//   onDisable()     when the component or its object stops being active, and before onDestroy.
//   onDestroy()     once, at the end of the frame in which it (or its object) was destroyed,
//                   if awake ran.
// Disabling or destroying a component cancels its scheduled operations and its routines.
// update(), fixedUpdate() and lateUpdate() are opt-in: a component that does not override one
// drops out of that hook's list after the first call, so it costs nothing from then on.
//
// One frame (Engine::step) runs, in this order:
//   1. subsystems' beginFrame (input)
//   2. start() of components that have not started
//   3. physics steps while enough scaled time has gathered: each runs every fixedUpdate(), then
//      the subsystems' fixedStep (the physics simulation, then trigger and collision callbacks)
//   4. start() of components enabled during the steps; then every update()
//   5. scheduled operations that came due, then timed routines whose wait is over (Scheduler)
//   6. subsystems' afterUpdate (animation state machines with their state callbacks and events,
//      then onAnimatorIK() in the inverse-kinematics pass)
//   7. every lateUpdate(), then subsystems' afterLateUpdate (sound, UI)
//   8. end of frame: delayed destroys that came due, pending destroys, a pending scene load,
//      then subsystems' endFrame
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace sl {

class Object;
class Engine;
class Collider;
struct Collision;

// The per-frame hooks a component may override; the engine keeps one list for each.
enum class Hook { Update, FixedUpdate, LateUpdate };
inline constexpr int kHookCount = 3;

class Component : public Handled {
 public:
  Component() = default;
  ~Component() override;

  Object& object() const { return *object_; }
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Calls an operation by the name its class lists (scheduled operations, animation events).
  // Returns false when the class has no operation of that name.
  virtual bool callOperation(std::string_view name);

  // Schedules the named operation after a delay in game time.
  void invoke(std::string name, float delaySeconds);
  // Schedules the named operation after a delay, then again every `interval` seconds.
  void invokeRepeating(std::string name, float delaySeconds, float interval);
  void cancelInvoke();
  void cancelInvoke(std::string_view name);
  bool isInvoking(std::string_view name) const;

  void startRoutine(Routine routine);
  void stopAllRoutines();

  template <class T>
  T* getComponent() const;

  // This component as a T, or null when it is not one: dynamic_cast's answer, worked out once
  // for each concrete component class and T, so that asking again is an array lookup.
  template <class T>
  T* as();
  template <class T>
  const T* as() const {
    return const_cast<Component*>(this)->as<T>();
  }
  // The dense number of a concrete component class, given in the order classes are first met.
  static uint32_t classNumber(const std::type_info& type);

  // Lifecycle hooks: see the header comment for the order.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate() { hooks_ &= ~wants(Hook::FixedUpdate); }
  virtual void update() { hooks_ &= ~wants(Hook::Update); }
  virtual void lateUpdate() { hooks_ &= ~wants(Hook::LateUpdate); }
  virtual void onAnimatorIK(int layer) { (void)layer; }
  virtual void onTriggerEnter(Collider& other) { (void)other; }
  virtual void onTriggerStay(Collider& other) { (void)other; }
  virtual void onTriggerExit(Collider& other) { (void)other; }
  virtual void onCollisionEnter(const Collision& collision) { (void)collision; }
  virtual void onCollisionExit(const Collision& collision) { (void)collision; }
  // A particle of a particle system on this object struck `other` (the hit object): once per
  // particle hit, after the system's simulation step.
  virtual void onParticleCollision(Object& other) { (void)other; }
  virtual void onDisable() {}
  virtual void onDestroy() {}

  // A component's name for log lines: its class's short name.
  virtual std::string_view typeName() const { return "Component"; }

 private:
  friend class Object;
  friend class Engine;
  friend class Scheduler;
  // The bit of hooks_ that keeps the component on that hook's list.
  static constexpr unsigned wants(Hook h) { return 1u << static_cast<unsigned>(h); }
  static constexpr uint32_t kNoClass = ~0u;

  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;        // awake ran and onEnable's state is being tracked
  bool enabledNow_ = false;  // onEnable ran without a matching onDisable
  bool destroyed_ = false;
  unsigned hooks_ = wants(Hook::Update) | wants(Hook::FixedUpdate) | wants(Hook::LateUpdate);
  int listIndex_[kHookCount] = {-1, -1, -1};  // position in each hook's list, by Hook
  mutable uint32_t firstOperation_ = ~0u;     // the scheduler's list of its waiting operations
  uint32_t class_ = kNoClass;                 // classNumber of its concrete class, once attached
};

template <class T>
T* Component::as() {
  using Plain = std::remove_const_t<T>;
  if constexpr (std::is_same_v<Plain, Component>) {
    return this;
  } else if constexpr (!std::is_base_of_v<Component, Plain>) {
    return dynamic_cast<T*>(this);  // an interface beside Component
  } else {
    if (class_ == kNoClass) return dynamic_cast<T*>(this);
    // By concrete class: 1 when it is a T, 0 when not, -1 until first asked.
    thread_local std::vector<int8_t> isA;
    if (class_ >= isA.size()) isA.resize(class_ + 1, -1);
    int8_t& known = isA[class_];
    if (known < 0) known = dynamic_cast<Plain*>(this) ? 1 : 0;
    return known ? static_cast<Plain*>(this) : nullptr;
  }
}

// Dispatches a name to one of a class's operations; for callOperation overrides:
//   bool callOperation(std::string_view n) override {
//     return sl::dispatch(this, n, {{"Levelfail", &GamePlayScript::Levelfail}}) ||
//            Component::callOperation(n);
//   }
template <class T>
struct Operation {
  std::string_view name;
  void (T::*fn)();
};
template <class T>
bool dispatch(T* self, std::string_view name, std::initializer_list<Operation<T>> table) {
  for (const auto& op : table) {
    if (op.name == name) {
      (self->*op.fn)();
      return true;
    }
  }
  return false;
}

}  // namespace sl

#include "engine/core/Object.h"

template <class T>
T* sl::Component::getComponent() const {
  return object_->getComponent<T>();
}

template <class T>
T* sl::componentAs(Component* component) {
  return component->as<T>();
}
