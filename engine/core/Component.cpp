// Component base: enabling, scheduling and routines, through the engine.
#include "engine/core/Component.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Engine.h"

namespace sl {

// Passes a component's enabling, timed calls and routines on to the engine, which it reaches
// through object_. engine() uses object_ without testing it, so the scheduling and routine calls
// need it to be set; setEnabled and isActiveAndEnabled test it themselves.
Component::~Component() = default;

uint32_t Component::classNumber(const std::type_info& type) {
  // One numbering for the whole process, so every thread's answers (Component::as) agree.
  static std::mutex lock;
  static std::unordered_map<std::type_index, uint32_t> numbers;
  const std::lock_guard<std::mutex> guard(lock);
  // The size is read before the insertion, so types get 0, 1, 2 in order of first request, and a
  // known type keeps its number.
  return numbers.try_emplace(std::type_index(type), static_cast<uint32_t>(numbers.size())).first->second;
}

Engine& Component::engine() const { return object_->engine(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already stored at this point, so a change made on an inactive object is remembered
  // without telling the engine.
  if (!object_ || !object_->live_ || !object_->activeInHierarchy_ || destroyed_) return;
  if (enabled) {
    engine().wake(object_);
  } else if (enabledNow_) {
    engine().deactivateComponent(this);
  }
}

bool Component::isActiveAndEnabled() const { return enabledNow_ && object_ && object_->activeInHierarchy_; }

bool Component::callOperation(std::string_view) { return false; }

void Component::invoke(std::string name, float delaySeconds) {
  engine().schedule(this, std::move(name), delaySeconds, 0);
}
void Component::invokeRepeating(std::string name, float delaySeconds, float interval) {
  // The floor keeps the interval above 0, the value invoke() passes.
  engine().schedule(this, std::move(name), delaySeconds, interval > 1e-4f ? interval : 1e-4f);
}
void Component::cancelInvoke() { engine().cancelScheduled(this, {}, true); }
void Component::cancelInvoke(std::string_view name) { engine().cancelScheduled(this, name, false); }
bool Component::isInvoking(std::string_view name) const { return engine().isScheduled(this, name); }

void Component::startRoutine(Routine routine) { engine().startRoutine(this, std::move(routine)); }
void Component::stopAllRoutines() { engine().stopRoutines(this); }

}  // namespace sl
