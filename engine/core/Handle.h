// Safe references: an index plus a generation into one table of live objects and components.
// A reference to something destroyed reads as empty, so a use after destroy is impossible.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace sl {

class Handled;

// The table every object and component registers in. Slots are reused with a new generation.
class HandleTable {
 public:
  struct Slot {
    Handled* target = nullptr;
    uint32_t generation = 1;
  };
  static uint32_t acquire(Handled* target, uint32_t& generation);
  static void release(uint32_t index);
  static Handled* lookup(uint32_t index, uint32_t generation) {
    auto& s = slots();
    if (index >= s.size()) return nullptr;
    const Slot& slot = s[index];
    return slot.generation == generation ? slot.target : nullptr;
  }
  static std::size_t liveCount();

 private:
  static std::vector<Slot>& slots();
  static std::vector<uint32_t>& freeList();
};

// Base of everything a reference can point at.
class Handled {
 public:
  Handled() { slot_ = HandleTable::acquire(this, generation_); }
  virtual ~Handled() { HandleTable::release(slot_); }
  Handled(const Handled&) = delete;
  Handled& operator=(const Handled&) = delete;

  uint32_t handleSlot() const { return slot_; }
  uint32_t handleGeneration() const { return generation_; }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

// A reference that reads as empty once its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) {
      slot_ = static_cast<const Handled*>(target)->handleSlot();
      generation_ = static_cast<const Handled*>(target)->handleGeneration();
    }
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const {
    if (generation_ == 0) return nullptr;
    return static_cast<T*>(HandleTable::lookup(slot_, generation_));
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { slot_ = 0, generation_ = 0; }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace sl
