// Object templates: named builders that make an object tree, cloned into the scene on demand.
#pragma once

#include <functional>
#include <string>

namespace sl {

class Engine;
class Object;

struct Template {
  std::string name;
  // Makes the template's root object (with its children and components) and returns it.
  std::function<Object*(Engine&)> build;

  explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace sl
