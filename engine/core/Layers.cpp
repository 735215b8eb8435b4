// Layer names.
#include "engine/core/Layers.h"

#include <array>

namespace sl::layers {
namespace {
// Maps layer numbers to names and back through one table shared by the whole program. The table is
// filled on first use, and slots without a name stay empty, so lookup by name passes over them.
std::array<std::string, Count>& names() {
  static std::array<std::string, Count> n = [] {
    std::array<std::string, Count> a;
    a[Default] = "Default";
    a[TransparentFX] = "TransparentFX";
    a[IgnoreRaycast] = "Ignore Raycast";
    a[Water] = "Water";
    a[UI] = "UI";
    return a;
  }();
  return n;
}
}  // namespace

void define(int layer, std::string n) {
  if (layer >= 0 && layer < Count) names()[layer] = std::move(n);
}

int fromName(std::string_view n) {
  for (int i = 0; i < Count; ++i)
    if (!names()[i].empty() && names()[i] == n) return i;
  return -1;
}

std::string_view name(int layer) { return layer >= 0 && layer < Count ? std::string_view(names()[layer]) : ""; }

// An unknown name adds no bit, since fromName gives -1 and bit(-1) is 0.
LayerMask mask(std::initializer_list<std::string_view> list) {
  LayerMask m = 0;
  for (auto n : list) m |= bit(fromName(n));
  return m;
}

}  // namespace sl::layers
