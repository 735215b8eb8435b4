// Tag interning and the per-tag lists of active objects.
#include "engine/core/TagIndex.h"

#include "engine/core/Object.h"

namespace sl {

// Interns tags as consecutive ids and keeps, per id, a list of active objects. The name and list
// vectors grow together, so an id indexes both; id 0 is created here. Each object stores its tag
// id and its slot in the list, with -1 for unlisted, which lets removal work without a search.
TagIndex::TagIndex() {
  names_.push_back("Untagged");
  ids_["Untagged"] = 0;
  active_.emplace_back();
}

int TagIndex::id(std::string_view tag) {
  if (auto it = ids_.find(std::string(tag)); it != ids_.end()) return it->second;
  const int id = static_cast<int>(names_.size());
  names_.emplace_back(tag);
  ids_[std::string(tag)] = id;
  active_.emplace_back();
  return id;
}

int TagIndex::findId(std::string_view tag) const {
  auto it = ids_.find(std::string(tag));
  return it == ids_.end() ? -1 : it->second;
}

void TagIndex::add(Object* o) {
  if (o->tagId_ == 0 || o->tagSlot_ >= 0) return;
  auto& list = active_[static_cast<size_t>(o->tagId_)];
  o->tagSlot_ = static_cast<int>(list.size());
  list.push_back(o);
}

void TagIndex::remove(Object* o) {
  if (o->tagSlot_ < 0) return;
  auto& list = active_[static_cast<size_t>(o->tagId_)];
  // Removing a from [a, b, c] moves c into slot 0 and leaves [c, b]. The object's own slot is
  // cleared last, since it may itself be the last entry.
  Object* last = list.back();
  list[static_cast<size_t>(o->tagSlot_)] = last;
  last->tagSlot_ = o->tagSlot_;
  list.pop_back();
  o->tagSlot_ = -1;
}

void TagIndex::retag(Object* o, int newTag) {
  if (o->tagId_ == newTag) return;
  // Must come before the id changes, because remove() finds the list through the old id.
  remove(o);
  o->tagId_ = newTag;
  if (o->activeInHierarchy_) add(o);
}

Object* TagIndex::first(std::string_view tag) const {
  const int id = findId(tag);
  // Covers both an unknown tag (-1) and "Untagged" (0).
  if (id <= 0 || active_[static_cast<size_t>(id)].empty()) return nullptr;
  return active_[static_cast<size_t>(id)].front();
}

std::vector<Object*> TagIndex::all(std::string_view tag) const {
  const int id = findId(tag);
  if (id <= 0) return {};
  // Returns a copy, so the caller can deactivate or retag objects while iterating.
  return active_[static_cast<size_t>(id)];
}

int TagIndex::count(std::string_view tag) const {
  const int id = findId(tag);
  return id <= 0 ? 0 : static_cast<int>(active_[static_cast<size_t>(id)].size());
}

}  // namespace sl
