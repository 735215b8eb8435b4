// Scheduled operations in a priority queue, and timed routines.
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace sl {

// ---- operations

void Scheduler::schedule(Component* owner, std::string name, float delay, float interval) {
  if (!owner) return;
  if (!owner->isActiveAndEnabled()) {
    log::warning("invoke '", name, "': the component is not active, so nothing was scheduled");
    return;
  }
  uint32_t slot;
  if (freeSlots_.empty()) {
    slot = static_cast<uint32_t>(operations_.size());
    operations_.emplace_back();
  } else {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  }
  Operation& op = operations_[slot];
  op.owner = owner;
  op.name = std::move(name);
  // A negative delay counts as 0, which makes the operation due at the current game time.
  op.due = time_.time() + std::max(0.0f, delay);
  op.interval = interval;
  // Incrementing first gives each scheduled operation an order of at least 1, so a queue entry
  // never matches a free slot, whose order is 0.
  op.order = ++order_;
  op.prev = kNone;
  // The new operation goes to the front of the owner's list; only the queue decides the running
  // order.
  op.next = owner->firstOperation_;
  if (op.next != kNone) operations_[op.next].prev = slot;
  owner->firstOperation_ = slot;
  ++live_;
  push(slot);
}

void Scheduler::push(uint32_t slot) {
  const Operation& op = operations_[slot];
  queue_.push_back({op.due, op.order, slot});
  std::push_heap(queue_.begin(), queue_.end(), Later{});
}

// Frees the slot and takes it off its owner's list.
void Scheduler::release(uint32_t slot) {
  Operation& op = operations_[slot];
  if (op.prev != kNone)
    operations_[op.prev].next = op.next;
  else if (Component* owner = op.owner.get())
    owner->firstOperation_ = op.next;
  if (op.next != kNone) operations_[op.next].prev = op.prev;
  // Resetting the order to 0 is what makes a leftover queue entry for this slot stale. It stays
  // stale after the slot is reused, because the next operation gets a newer order.
  op = Operation{};
  freeSlots_.push_back(slot);
  --live_;
}

void Scheduler::cancel(const Component* owner, std::string_view name, bool all) {
  if (!owner) return;
  for (uint32_t slot = owner->firstOperation_; slot != kNone;) {
    // release() wipes the slot's links, so the next slot has to be read first.
    const uint32_t next = operations_[slot].next;
    if (all || operations_[slot].name == name) {
      release(slot);
      // The queue entry stays behind, because a heap gives cheap access only to its top; it is
      // counted here and discarded later.
      ++stale_;
    }
    slot = next;
  }
  dropStaleEntries();
}

// A run-once operation is already released while it is being called, so it does not count then; a
// repeating one does.
bool Scheduler::isScheduled(const Component* owner, std::string_view name) const {
  if (!owner) return false;
  for (uint32_t slot = owner->firstOperation_; slot != kNone; slot = operations_[slot].next)
    if (name.empty() || operations_[slot].name == name) return true;
  return false;
}

void Scheduler::runDueOperations() {
  const double now = time_.time();
  while (!queue_.empty()) {
    const Due next = queue_.front();
    // Stale entries are popped whatever their due time. The pass ends at the first current entry
    // that lies in the future.
    if (current(next) && next.due > now) break;
    std::pop_heap(queue_.begin(), queue_.end(), Later{});
    queue_.pop_back();
    if (!current(next)) {
      --stale_;
      continue;
    }
    Operation& op = operations_[next.slot];
    // The owner and name are kept in locals and the slot is settled before the call, because the
    // called operation may schedule or cancel others, which can move operations_ or wipe this
    // slot.
    const Ref<Component> owner = op.owner;
    std::string name;
    if (owner && op.interval > 0) {
      name = op.name;
      // Counts from the old due time, not from now, so late frames cause no drift: with due 1.0,
      // interval 0.5 and game time 2.2, it runs for 1.0, 1.5 and 2.0 in this pass, then waits for
      // 2.5.
      op.due += op.interval;
      op.order = ++order_;
      push(next.slot);
    } else {
      name = std::move(op.name);
      release(next.slot);
    }
    // An inactive owner is not called, although a repeating operation has already been queued
    // again above.
    if (Component* c = owner.get(); c && c->isActiveAndEnabled()) {
      if (!c->callOperation(name))
        log::warning("invoke: '", c->object().name(), "' (", c->typeName(), ") has no operation named '", name, "'");
    }
  }
  dropStaleEntries();
}

// Rebuilds the queue without its stale entries once they are the larger part of it.
void Scheduler::dropStaleEntries() {
  // A rebuild visits the whole queue, so it waits for at least 64 stale entries that make up half
  // of it: 64 of 128 rebuilds, 64 of 129 does not.
  if (stale_ < 64 || stale_ * 2 < queue_.size()) return;
  std::erase_if(queue_, [this](const Due& d) { return !current(d); });
  // Erasing from the middle breaks the heap order that push_heap and pop_heap rely on.
  std::make_heap(queue_.begin(), queue_.end(), Later{});
  stale_ = 0;
}

// ---- routines

void Scheduler::startRoutine(Component* owner, Routine routine) {
  if (!owner || !routine.valid()) return;
  if (!owner->isActiveAndEnabled()) {
    log::warning("startRoutine: the component on '", owner->object().name(),
                 "' is not active, so the routine did not start");
    return;
  }
  auto r = std::make_unique<RunningRoutine>();
  r->owner = owner;
  r->routine = std::move(routine);
  RunningRoutine* raw = r.get();
  // Listed before its first resume, so stopRoutines() called from its own body finds it. The
  // unique_ptr keeps the object in place if that body starts more routines and routines_ grows.
  routines_.push_back(std::move(r));
  resumeRoutine(*raw);
}

void Scheduler::resumeRoutine(RunningRoutine& r) {
  // While this is set, the cleanup in runRoutines() leaves the routine alone, so its coroutine is
  // not destroyed in the middle of running.
  r.running = true;
  r.resumedFrame = time_.frameCount();
  r.routine.handle().resume();
  r.running = false;
  if (r.routine.done()) return;
  auto& p = r.routine.handle().promise();
  if (p.deadlinePending) {
    p.deadlinePending = false;
    // The wait is timed from the moment the routine suspends: 0.5 seconds requested at game time
    // 10 gives a deadline of 10.5.
    p.deadline = (p.kind == WaitKind::RealSeconds ? time_.unscaledTime() : time_.time()) + p.seconds;
  }
}

// Only marks the routines, since a routine's own body may call this while runRoutines() walks the
// list. They still count in routineCount() until runRoutines() erases them.
void Scheduler::stopRoutines(const Component* owner) {
  for (auto& r : routines_)
    if (r->owner.get() == owner) r->cancelled = true;
}

void Scheduler::runRoutines() {
  // Routines started during the pass are appended past n; startRoutine() has already run them up
  // to their first wait.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RunningRoutine& r = *routines_[i];
    Component* c = r.owner.get();
    // A routine skipped for an inactive owner stays in the list unless it was cancelled.
    if (r.cancelled || !c || !c->isActiveAndEnabled() || r.routine.done()) continue;
    if (r.resumedFrame == time_.frameCount()) continue;  // started or resumed this very frame
    const auto& p = r.routine.handle().promise();
    bool ready = false;
    switch (p.kind) {
      case WaitKind::NextFrame:
        ready = true;
        break;
      case WaitKind::GameSeconds:
        // The small tolerance keeps rounding in the summed frame times from costing an extra
        // frame.
        ready = time_.time() + 1e-9 >= p.deadline;
        break;
      case WaitKind::RealSeconds:
        ready = time_.unscaledTime() + 1e-9 >= p.deadline;
        break;
      case WaitKind::Until:
        ready = !p.until || p.until();
        break;
    }
    if (ready) resumeRoutine(r);
  }
  // Erasing waits until after the loop so that the indexes above stay valid.
  std::erase_if(routines_, [](const std::unique_ptr<RunningRoutine>& r) {
    return !r->running && (r->cancelled || !r->owner || r->routine.done());
  });
}

// ---- both

void Scheduler::clear() {
  routines_.clear();
  operations_.clear();
  freeSlots_.clear();
  queue_.clear();
  stale_ = 0;
  live_ = 0;
}

}  // namespace sl
