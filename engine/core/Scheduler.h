// Timed work that belongs to a component: scheduled operations (called by name) and routines.
//
// Every piece belongs to its owner component: it is cancelled when the owner is disabled or
// destroyed, and nothing is scheduled for an owner that is not active and enabled. The frame
// loop runs the operations that came due, then the routines (Component.h: where in a frame).
//
// Operations wait in a priority queue ordered by due time, then by scheduling order: those due
// at the same time run in the order they were scheduled. A repeating operation counts as
// scheduled anew each time it runs. An operation scheduled while operations run joins the same
// pass when it is already due, so one scheduled with no delay runs in that very frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace sl {

class Component;
class Time;

class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(time) {}
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // ---- operations
  // Schedules `name` on the owner after `delay` seconds of game time, then every `interval`
  // seconds when that is positive.
  void schedule(Component* owner, std::string name, float delay, float interval);
  // Cancels the owner's operations of that name, or all of them.
  void cancel(const Component* owner, std::string_view name, bool all);
  // Whether the owner has that operation waiting (any operation for an empty name).
  bool isScheduled(const Component* owner, std::string_view name) const;
  // Runs, in order, every operation due by the current game time.
  void runDueOperations();
  size_t scheduledCount() const { return live_; }

  // ---- routines
  // Starts the routine at once; it runs up to its first wait.
  void startRoutine(Component* owner, Routine routine);
  void stopRoutines(const Component* owner);
  // Resumes every routine whose wait is over, except those started or resumed this frame.
  void runRoutines();
  size_t routineCount() const { return routines_.size(); }

  // Drops everything, without running it.
  void clear();

 private:
  static constexpr uint32_t kNone = ~0u;
  // One scheduled operation, in a slot that is reused once it is done. The owner's operations
  // form a list through prev/next, starting at the owner's firstOperation_.
  struct Operation {
    Ref<Component> owner;
    std::string name;
    double due = 0;
    float interval = 0;  // repeat interval; 0 runs once
    uint64_t order = 0;  // scheduling order; 0 marks a free slot
    uint32_t prev = kNone;
    uint32_t next = kNone;
  };
  // A queue entry; stale once its slot was freed or rescheduled under a newer order.
  struct Due {
    double due;
    uint64_t order;
    uint32_t slot;
  };
  struct Later {
    bool operator()(const Due& a, const Due& b) const { return a.due > b.due || (a.due == b.due && a.order > b.order); }
  };
  struct RunningRoutine {
    Ref<Component> owner;
    Routine routine;
    uint64_t resumedFrame = 0;
    bool cancelled = false;
    bool running = false;
  };

  bool current(const Due& d) const { return operations_[d.slot].order == d.order; }
  void push(uint32_t slot);
  void release(uint32_t slot);
  void dropStaleEntries();
  void resumeRoutine(RunningRoutine& r);

  const Time& time_;
  std::vector<Operation> operations_;
  std::vector<uint32_t> freeSlots_;
  std::vector<Due> queue_;  // a heap: the earliest due, then the first scheduled, on top
  size_t stale_ = 0;        // queue entries that no longer name a waiting operation
  size_t live_ = 0;
  uint64_t order_ = 0;

  std::vector<std::unique_ptr<RunningRoutine>> routines_;
};

}  // namespace sl
