// The table behind safe references.
#include "engine/core/Handle.h"

namespace sl {

std::vector<HandleTable::Slot>& HandleTable::slots() {
  static std::vector<Slot> s(1);  // slot 0 is never used, so a zero reference is always empty
  return s;
}

std::vector<uint32_t>& HandleTable::freeList() {
  static std::vector<uint32_t> f;
  return f;
}

uint32_t HandleTable::acquire(Handled* target, uint32_t& generation) {
  auto& s = slots();
  auto& f = freeList();
  uint32_t index;
  if (!f.empty()) {
    index = f.back();
    f.pop_back();
  } else {
    index = static_cast<uint32_t>(s.size());
    s.push_back({});
  }
  s[index].target = target;
  generation = s[index].generation;
  return index;
}

void HandleTable::release(uint32_t index) {
  auto& s = slots();
  if (index == 0 || index >= s.size()) return;
  s[index].target = nullptr;
  // Generation 0 marks an empty reference, so skip it when the counter wraps.
  if (++s[index].generation == 0) s[index].generation = 1;
  freeList().push_back(index);
}

std::size_t HandleTable::liveCount() { return slots().size() - 1 - freeList().size(); }

}  // namespace sl
