// Tags: interned names, and for each tag the list of active objects that carry it.
//
// A tag's id is stable for the run; id 0 is "Untagged", which has no list. An object is on its
// tag's list while it is active in the hierarchy, so finding or counting by tag costs the same
// however large the scene is. Lists are unordered: removal swaps the last entry into the hole.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sl {

class Object;

class TagIndex {
 public:
  TagIndex();
  TagIndex(const TagIndex&) = delete;
  TagIndex& operator=(const TagIndex&) = delete;

  // The tag's id, interning it on first use.
  int id(std::string_view tag);
  // The tag's id, or -1 when no object ever used it.
  int findId(std::string_view tag) const;
  const std::string& name(int id) const { return names_[static_cast<size_t>(id)]; }

  // An active object with the tag (any one), all of them, and how many.
  Object* first(std::string_view tag) const;
  std::vector<Object*> all(std::string_view tag) const;
  int count(std::string_view tag) const;

 private:
  friend class Engine;
  friend class Object;
  // Bookkeeping from the object's side: it became active, stopped being active, or was retagged.
  void add(Object* o);
  void remove(Object* o);
  void retag(Object* o, int newTag);

  std::vector<std::string> names_;
  std::unordered_map<std::string, int> ids_;
  std::vector<std::vector<Object*>> active_;  // by tag id
};

}  // namespace sl
